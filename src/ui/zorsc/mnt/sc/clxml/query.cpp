#include "sc/clxml/query.h"

namespace zorsc::clxml {

Query::Query(std::string_view path, Keep keep)
    : m_path(ParsePath(path)), m_keep(keep), m_first{{}, HasPath() ? kNotFound : kNoPath, {}} {}

void Query::Add(const Match& match, uint64_t element) {
    if (m_keep == Keep::EveryMatch) m_spans.push_back(match.span);
    if (m_first.status == kNotFound) m_first = match;
    m_lastElement = element;
}

}  // namespace zorsc::clxml

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "sc/clxml/clxml.h"
#include "sc/clxml/path.h"

namespace zorsc::clxml {

enum class Keep { FirstMatch, EveryMatch };

struct Match {
    CL_XMLSPAN span;
    int32_t status;
    std::string_view selfClosingName;  // For kEmptySelfClosing: what an end tag would have to say.
};

// One record's path, how far the open elements follow it, and what it has found. No path of open elements is ever
// compared as a whole: each element is compared once, with one component.
class Query {
public:
    Query(std::string_view path, Keep keep);

    // An element is open at this level; the root's is 0.
    void Enter(size_t level, const Tag& element, const Namespaces& namespaces, Mode mode) {
        if (m_followed != level || level >= m_path.size()) return;
        if (m_path[level].Matches(element, namespaces, mode)) ++m_followed;
    }

    void Leave(size_t level) {
        if (m_followed > level) m_followed = level;
    }

    // Whether the path is that of the innermost of `depth` open elements.
    bool IsAt(size_t depth) const { return m_followed == depth && depth == m_path.size() && HasPath(); }

    bool HasPath() const { return !m_path.empty(); }

    // The attribute that is asked for; empty when it is the element's text.
    std::string_view WantedAttribute() const { return m_path.back().BareAttribute(); }

    // `element` is the number of start tags so far.
    void Add(const Match& match, uint64_t element);
    bool HasMatchAt(uint64_t element) const { return m_lastElement == element; }

    // Without a match, its status says why.
    const Match& First() const { return m_first; }
    std::span<const CL_XMLSPAN> Spans() const { return m_spans; }

private:
    Path m_path;
    Keep m_keep;
    size_t m_followed = 0;
    uint64_t m_lastElement = 0;
    Match m_first;
    MemVector<CL_XMLSPAN> m_spans;  // Never more than the document has tags and texts.
};

}  // namespace zorsc::clxml

#include "sc/clxml/namespaces.h"

#include "sc/clxml/syntax.h"

namespace zorsc::clxml {
namespace {

std::string_view WithoutLastSlash(std::string_view uri) {
    if (uri.ends_with('/')) uri.remove_suffix(1);
    return uri;
}

std::string_view BoundPrefix(const CL_XMLNAMESPACE& row) {
    return {row.boundPrefix, row.boundPrefixLength};
}

}  // namespace

void Namespaces::Bind(std::string_view prefix, std::string_view uri) {
    for (CL_XMLNAMESPACE& row : m_rows) {
        if (row.boundPrefix || WithoutLastSlash(row.uri) != WithoutLastSlash(uri)) continue;
        row.boundPrefix = prefix.data();
        row.boundPrefixLength = prefix.size();
        m_lastBinding = prefix.data();
        return;
    }
}

Name Namespaces::Map(std::string_view name) const {
    return MapAsOf(name.data(), name);
}

bool Namespaces::Closes(std::string_view endText, std::string_view startName) const {
    const bool mappedAlike = !m_lastBinding || m_lastBinding < startName.data();
    if (mappedAlike && endText == startName) return true;
    return Map(startName) == MapAsOf(m_lastBinding, FirstWord(endText));
}

Name Namespaces::MapAsOf(const char* place, std::string_view name) const {
    Name mapped(name);
    if (mapped.rest.empty()) return mapped;
    for (const CL_XMLNAMESPACE& row : m_rows) {
        if (row.boundPrefix && row.boundPrefix <= place && BoundPrefix(row) == mapped.prefix) {
            mapped.prefix = row.fixedPrefix;
            break;
        }
    }
    return mapped;
}

std::string_view Namespaces::ValuePrefix() const {
    return BoundPrefix(m_rows[kValueNamespace]);
}

}  // namespace zorsc::clxml

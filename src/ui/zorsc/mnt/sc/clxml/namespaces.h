#pragma once

#include <array>
#include <string_view>

#include "sc/clxml/clxml.h"

namespace zorsc::clxml {

inline constexpr auto kBuiltInNamespaces = std::to_array<CL_XMLNAMESPACE>({
    {ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/common/", "odra", nullptr, 0},
    {ZORSC_NAMESPACE_BASE "/ns/cmd/2008/07/orvia/", "dwk", nullptr, 0},
    {ZORSC_NAMESPACE_BASE "/ns/wdp/2008/01/print/", "zexa", nullptr, 0},
    {ZORSC_NAMESPACE_BASE "/ns/cmd/2010/05/orvia/", "yut", nullptr, 0},
});

// The namespace that an attribute's value is taken to be in when it has no prefix.
inline constexpr size_t kValueNamespace = 3;

// A name in two pieces, so that its prefix can be exchanged without a copy.
struct Name {
    explicit Name(std::string_view text) : prefix(text.substr(0, text.find(':'))), rest(text.substr(prefix.size())) {}

    bool operator==(const Name&) const = default;

    std::string_view prefix;  // The whole name when it has no colon.
    std::string_view rest;    // From the colon on.
};

// The prefixes that one document gives to the built-in namespaces.
class Namespaces {
public:
    // The first prefix of a namespace stays to the end of the document; a URI that is not built in is ignored.
    void Bind(std::string_view prefix, std::string_view uri);

    // A name of the document with the fixed prefix in place of its own. Only a declaration that stands before the name
    // counts, so the answer for a name does not change as the scan goes on.
    Name Map(std::string_view name) const;

    // Whether the text of an end tag names that element. It is mapped by every declaration so far, also by those that
    // came after the element's name.
    bool Closes(std::string_view endText, std::string_view startName) const;

    // Empty until the document declares that namespace.
    std::string_view ValuePrefix() const;

private:
    Name MapAsOf(const char* place, std::string_view name) const;

    std::array<CL_XMLNAMESPACE, kBuiltInNamespaces.size()> m_rows = kBuiltInNamespaces;
    const char* m_lastBinding = nullptr;
};

}  // namespace zorsc::clxml

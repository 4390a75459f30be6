#pragma once

#include <optional>
#include <string_view>

#include "sc/clxml/mem_vector.h"
#include "sc/clxml/namespaces.h"
#include "sc/clxml/syntax.h"

namespace zorsc::clxml {

enum class Mode { Strict, Lax };

// One component of a query path. It is taken apart once, because a filter's value may come from a printer and be as
// long as a document.
class PathComponent {
public:
    explicit PathComponent(std::string_view text);

    bool Matches(const Tag& element, const Namespaces& namespaces, Mode mode) const;

    // The attribute that is named without a value; empty when there is none.
    std::string_view BareAttribute() const { return m_bareAttribute; }

private:
    struct Filter {
        bool Accepts(const Attribute& attribute, const Namespaces& namespaces, Mode mode) const;

        Name name;
        std::optional<std::string_view> value;  // Unquoted; none for a bare name.
        QName parts;
    };

    bool MatchesAttributes(std::string_view attributes, const Namespaces& namespaces, Mode mode) const;

    Name m_name;
    MemVector<Filter> m_filters;
    std::string_view m_bareAttribute;
};

using Path = MemVector<PathComponent>;

// Splits at each slash that stands outside double quotes. An empty text has no components.
Path ParsePath(std::string_view text);

}  // namespace zorsc::clxml

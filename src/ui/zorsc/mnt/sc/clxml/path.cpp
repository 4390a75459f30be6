#include "sc/clxml/path.h"

#include <algorithm>

namespace zorsc::clxml {
namespace {

constexpr size_t kUsualComponents = 4;

// No element has an empty name.
constexpr std::string_view kMatchesNothing = "";

bool InValueNamespace(const QName& value, std::string_view itsPrefix) {
    return value.prefix.empty() || value.prefix == itsPrefix;
}

// How many of an element's attributes satisfy the condition; namespace declarations do not count.
template <typename Condition>
size_t CountAttributes(std::string_view attributes, Condition condition) {
    size_t count = 0;
    AttributeReader reader(attributes);
    while (const auto attribute = reader.Next()) {
        if (!attribute->DeclaresNamespace() && condition(*attribute)) ++count;
    }
    return count;
}

}  // namespace

PathComponent::PathComponent(std::string_view text) : m_name(FirstWord(text)) {
    AttributeReader reader(Tag(text).attributes);
    while (const auto attribute = reader.Next()) {
        if (attribute->value.empty()) {
            m_bareAttribute = attribute->name;
            m_filters.push_back({Name(attribute->name), std::nullopt, {}});
        } else {
            const std::string_view value = Unquote(attribute->value);
            m_filters.push_back({Name(attribute->name), value, SplitQName(value)});
        }
    }
    if (reader.Unterminated()) m_name = Name(kMatchesNothing);
}

bool PathComponent::Matches(const Tag& element, const Namespaces& namespaces, Mode mode) const {
    if (!element.name.ends_with(m_name.rest)) return false;  // Spares most elements the mapping.
    return namespaces.Map(element.name) == m_name && MatchesAttributes(element.attributes, namespaces, mode);
}

bool PathComponent::MatchesAttributes(std::string_view attributes, const Namespaces& namespaces, Mode mode) const {
    const auto any = [](const Attribute&) { return true; };
    if (m_bareAttribute.empty() && CountAttributes(attributes, any) != m_filters.size()) return false;

    return std::ranges::all_of(m_filters, [&](const Filter& filter) {
        const auto accepted = [&](const Attribute& attribute) { return filter.Accepts(attribute, namespaces, mode); };
        return CountAttributes(attributes, accepted) != 0;
    });
}

bool PathComponent::Filter::Accepts(const Attribute& attribute, const Namespaces& namespaces, Mode mode) const {
    if (namespaces.Map(attribute.name) != name) return false;
    if (!value) return true;

    const std::string_view text = Unquote(attribute.value);
    if (value->empty() || text.empty()) return false;

    const QName found = SplitQName(text);
    if (found.local != parts.local) return false;
    if (found.prefix == parts.prefix) return true;
    return mode == Mode::Strict && InValueNamespace(parts, kBuiltInNamespaces[kValueNamespace].fixedPrefix) &&
           InValueNamespace(found, namespaces.ValuePrefix());
}

Path ParsePath(std::string_view text) {
    Path path;
    if (text.empty()) return path;
    path.reserve(kUsualComponents);

    size_t start = 0;
    bool quoted = false;
    for (size_t end = 0; end < text.size(); ++end) {
        if (text[end] == '"') quoted = !quoted;
        if (text[end] != '/' || quoted) continue;
        path.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    path.emplace_back(text.substr(start));
    return path;
}

}  // namespace zorsc::clxml

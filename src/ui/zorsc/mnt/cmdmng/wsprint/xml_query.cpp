#include "cmdmng/wsprint/xml_query.h"

#include <algorithm>

namespace zorsc::wsprint {
namespace {

constexpr std::wstring_view kWhiteSpace = L" \t\r\n";

template <typename View>
View TrimmedOf(View text, std::type_identity_t<View> whiteSpace) noexcept {
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

// The first element of a chain of siblings.
WSDXML_ELEMENT* ElementFrom(WSDXML_NODE* node) noexcept {
    while (node && node->Type != WSDXML_NODE::ElementType) node = node->Next;
    return reinterpret_cast<WSDXML_ELEMENT*>(node);
}

WSDXML_ELEMENT* ElementFrom(WSDXML_NODE* node, const Name& name) noexcept {
    WSDXML_ELEMENT* element = ElementFrom(node);
    while (element && !HasName(*element, name)) element = ElementFrom(element->Node.Next);
    return element;
}

}  // namespace

std::string_view Trimmed(std::string_view text) noexcept {
    return TrimmedOf(text, " \t\r\n");
}

std::wstring_view Trimmed(std::wstring_view text) noexcept {
    return TrimmedOf(text, kWhiteSpace);
}

std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    for (text = Trimmed(text); !text.empty(); text = Trimmed(text.substr(words.back().size()))) {
        words.push_back(text.substr(0, text.find_first_of(kWhiteSpace)));
    }
    return words;
}

bool HasName(const WSDXML_ELEMENT& element, const Name& name) noexcept {
    return QualifiedName{element.Name->Space, element.Name->LocalName} == name;
}

std::vector<WSDXML_ELEMENT*> Children(const WSDXML_ELEMENT* parent, const Name& name) {
    std::vector<WSDXML_ELEMENT*> children;
    for (auto* child = Child(parent, name); child; child = ElementFrom(child->Node.Next, name)) {
        children.push_back(child);
    }
    return children;
}

WSDXML_ELEMENT* Child(const WSDXML_ELEMENT* parent, const Name& name) noexcept {
    return parent ? ElementFrom(parent->FirstChild, name) : nullptr;
}

WSDXML_ELEMENT* FirstChildElement(const WSDXML_ELEMENT* parent) noexcept {
    return parent ? ElementFrom(parent->FirstChild) : nullptr;
}

std::wstring_view TextOf(const WSDXML_ELEMENT* element) noexcept {
    const WSDXML_NODE* first = element ? element->FirstChild : nullptr;
    if (!first || first->Type != WSDXML_NODE::TextType) return {};
    return Trimmed(reinterpret_cast<const WSDXML_TEXT*>(first)->Text);
}

std::wstring_view AttributeOf(const WSDXML_ELEMENT& element, const Name& name) noexcept {
    for (const auto* attribute = element.FirstAttribute; attribute; attribute = attribute->Next) {
        const QualifiedName found = {attribute->Name->Space, attribute->Name->LocalName};
        if (found == name || found == Name{L"", name.local}) return Trimmed(attribute->Value);
    }
    return {};
}

WSDXML_NAMESPACE* FindNamespace(const WSDXML_ELEMENT& scope, std::wstring_view prefix) noexcept {
    for (const auto* element = &scope; element; element = element->Node.Parent) {
        for (const auto* mapping = element->PrefixMappings; mapping; mapping = mapping->Next) {
            if (prefix == mapping->Prefix) return mapping->Space;
        }
    }
    return nullptr;
}

std::optional<QualifiedName> ResolveName(const WSDXML_ELEMENT& scope, std::wstring_view text) noexcept {
    const size_t colon = text.find(L':');
    const std::wstring_view prefix = text.substr(0, colon == text.npos ? 0 : colon);
    const QualifiedName name = {FindNamespace(scope, prefix), text.substr(colon + 1)};
    if (!name.space || name.local.empty()) return std::nullopt;
    return name;
}

}  // namespace zorsc::wsprint

#include "cmdmng/wsprint/xml_tree.h"

#include <optional>

#include "cmdmng/wsprint/linked_memory.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_query.h"

namespace zorsc::wsprint {
namespace {

// Every name is looked up among the declarations in scope, so their number and the prefixes' length are bounded too.
constexpr size_t kMaxDeclarations = 64;  // Of one element.
constexpr size_t kMaxPrefixLength = 64;

std::optional<std::wstring_view> DeclaredPrefix(const XmlTree::Attribute& attribute) noexcept {
    if (attribute.prefix == L"xmlns") return attribute.localName;
    if (attribute.prefix.empty() && attribute.localName == L"xmlns") return L"";
    return std::nullopt;
}

}  // namespace

XmlTree::XmlTree()
    : m_document(NewLinked<WSDXML_ELEMENT>(nullptr)), m_open(m_document.get()), m_end(&m_document->FirstChild) {
    Declare(*m_open, L"xml", L"http://www.w3.org/XML/1998/namespace");
    m_noNamespace = Declare(*m_open, L"", L"");
    m_document->Name = NewLinkedName(m_document.get(), m_noNamespace, L"");
}

HRESULT XmlTree::OpenElement(std::wstring_view prefix, std::wstring_view localName,
                             const std::vector<Attribute>& attributes) {
    if (m_depth == 0 && m_document->FirstChild) return kMalformed;
    EndText();
    m_nodes += 1 + attributes.size();
    if (++m_depth > kMaxXmlDepth || m_nodes > kMaxXmlNodes) return kTooLarge;

    auto& element = *NewLinked<WSDXML_ELEMENT>(m_document.get());
    element.Node.Type = WSDXML_NODE::ElementType;
    Append(element.Node);
    m_open = &element;
    m_end = &element.FirstChild;

    // A declaration holds for the whole tag that it stands in.
    size_t declarations = 0;
    for (const Attribute& attribute : attributes) {
        const auto declared = DeclaredPrefix(attribute);
        if (!declared) continue;
        if (++declarations > kMaxDeclarations || declared->size() > kMaxPrefixLength) return kTooLarge;
        Declare(element, *declared, attribute.value);
    }

    WSDXML_NAMESPACE* space = FindNamespace(element, prefix);
    if (!space) return kMalformed;
    element.Name = NewLinkedName(m_document.get(), space, localName);
    return AddAttributes(element, attributes);
}

HRESULT XmlTree::CloseElement() {
    if (m_depth == 0) return kMalformed;
    EndText();
    --m_depth;
    m_end = &m_open->Node.Next;
    m_open = m_open->Node.Parent;
    return m_nodes > kMaxXmlNodes ? kTooLarge : S_OK;
}

void XmlTree::AddText(TextKind kind, std::wstring_view piece) {
    m_textSize += piece.size();
    if (m_depth == 0) return;
    if (kind == TextKind::WhiteSpace) {
        m_space += piece;
        return;
    }
    if (kind == TextKind::Plain || !m_text.empty()) m_text += m_space;
    m_space.clear();
    m_text += piece;
    m_lastKind = kind;
}

HRESULT XmlTree::Finish(LinkedPtr<WSDXML_ELEMENT>& document) {
    if (m_depth != 0 || !m_document->FirstChild) return kMalformed;
    document = std::move(m_document);
    return S_OK;
}

WSDXML_NAMESPACE* XmlTree::Declare(WSDXML_ELEMENT& element, std::wstring_view prefix, std::wstring_view uri) {
    auto* mapping = NewLinked<WSDXML_PREFIX_MAPPING>(m_document.get());
    *mapping = {.Refs = 1,
                .Next = element.PrefixMappings,
                .Space = NewLinked<WSDXML_NAMESPACE>(m_document.get()),
                .Prefix = NewLinkedText(m_document.get(), prefix)};
    mapping->Space->Uri = NewLinkedText(m_document.get(), uri);
    mapping->Space->PreferredPrefix = mapping->Prefix;
    element.PrefixMappings = mapping;
    return mapping->Space;
}

HRESULT XmlTree::AddAttributes(WSDXML_ELEMENT& element, const std::vector<Attribute>& attributes) {
    WSDXML_ATTRIBUTE** end = &element.FirstAttribute;
    for (const Attribute& attribute : attributes) {
        if (DeclaredPrefix(attribute)) continue;
        WSDXML_NAMESPACE* space = attribute.prefix.empty() ? m_noNamespace : FindNamespace(element, attribute.prefix);
        if (!space) return kMalformed;

        auto* added = NewLinked<WSDXML_ATTRIBUTE>(m_document.get());
        added->Element = &element;
        added->Name = NewLinkedName(m_document.get(), space, attribute.localName);
        added->Value = NewLinkedText(m_document.get(), attribute.value);
        *std::exchange(end, &added->Next) = added;
    }
    return S_OK;
}

void XmlTree::Append(WSDXML_NODE& node) noexcept {
    node.Parent = m_open;
    *std::exchange(m_end, &node.Next) = &node;
}

void XmlTree::EndText() {
    if (!m_text.empty()) {
        if (m_lastKind == TextKind::Plain) m_text += m_space;
        auto* text = NewLinked<WSDXML_TEXT>(m_document.get());
        text->Node.Type = WSDXML_NODE::TextType;
        text->Text = NewLinkedText(m_document.get(), m_text);
        Append(text->Node);
        ++m_nodes;
    }
    m_text.clear();
    m_space.clear();
}

}  // namespace zorsc::wsprint

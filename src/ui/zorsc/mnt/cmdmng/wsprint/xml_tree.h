#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

// Elements, attributes, namespace declarations and texts together.
inline constexpr size_t kMaxXmlNodes = 10'000;

// Builds a tree in linked memory from the parts of a document, in their order.
class XmlTree {
public:
    struct Attribute {
        std::wstring prefix;
        std::wstring localName;
        std::wstring value;
    };

    enum class TextKind { Plain, CData, WhiteSpace };

    XmlTree();

    HRESULT OpenElement(std::wstring_view prefix, std::wstring_view localName,
                        const std::vector<Attribute>& attributes);
    HRESULT CloseElement();

    // Adjacent pieces become one node. White space is layout, and left out, when it stands alone, before the CDATA
    // section that begins a text, or after the one that ends it.
    void AddText(TextKind kind, std::wstring_view piece);

    // The characters of all the pieces so far.
    size_t TextSize() const noexcept { return m_textSize; }

    // Gives the document: a nameless element whose only child is the root.
    HRESULT Finish(LinkedPtr<WSDXML_ELEMENT>& document);

private:
    WSDXML_NAMESPACE* Declare(WSDXML_ELEMENT& element, std::wstring_view prefix, std::wstring_view uri);
    HRESULT AddAttributes(WSDXML_ELEMENT& element, const std::vector<Attribute>& attributes);
    void Append(WSDXML_NODE& node) noexcept;
    void EndText();

    LinkedPtr<WSDXML_ELEMENT> m_document;
    WSDXML_NAMESPACE* m_noNamespace = nullptr;
    WSDXML_ELEMENT* m_open;
    WSDXML_NODE** m_end;  // Where the open element's next child goes.
    size_t m_depth = 0;
    size_t m_nodes = 0;
    size_t m_textSize = 0;

    std::wstring m_text;
    std::wstring m_space;  // White space after m_text, which what follows may yet make part of it.
    TextKind m_lastKind = TextKind::WhiteSpace;
};

}  // namespace zorsc::wsprint

#include "cmdmng/wsprint/xml_reader.h"

#include <xmllite.h>

#include "base/com.h"
#include "base/module.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_input.h"
#include "cmdmng/wsprint/xml_query.h"
#include "cmdmng/wsprint/xml_tree.h"

namespace zorsc::wsprint {
namespace {

// Checked here because not every XmlLite does: a bad byte must not become another character, nor a NUL the end.
bool IsUtf8Text(std::string_view bytes) noexcept {
    return bytes.find('\0') == bytes.npos && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                                 static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// The document after its declaration, or nothing when no markup can be there. The encoding is settled already, and a
// declaration that breaks off makes Wine's XmlLite end the process.
std::string_view MarkupOf(std::string_view bytes) noexcept {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    constexpr std::string_view kEndOfDeclaration = "?>";

    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (const size_t end = bytes.find(kEndOfDeclaration); bytes.starts_with("<?xml") && end != bytes.npos) {
        bytes.remove_prefix(end + kEndOfDeclaration.size());
    }
    bytes = Trimmed(bytes);
    return bytes.starts_with('<') && !bytes.starts_with("<?") && bytes.ends_with('>') ? bytes : "";
}

HRESULT OpenReader(HMODULE xmlLite, XmlInput& input, ComPtr<IXmlReader>& reader) {
    decltype(&CreateXmlReader) create = nullptr;
    if (!BindEntryPoint(xmlLite, "CreateXmlReader", create)) return LastFailure();

    HRESULT result = create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.put()), nullptr);
    if (SUCCEEDED(result)) result = reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    return SUCCEEDED(result) ? reader->SetInput(&input) : result;
}

// Copies a text of the current node, which the reader keeps only until it moves on.
bool Fetch(IXmlReader& reader, decltype(&IXmlReader::GetValue) get, std::wstring& text) {
    const wchar_t* start = nullptr;
    UINT length = 0;
    if ((reader.*get)(&start, &length) != S_OK) return false;
    text.assign(start ? std::wstring_view(start, length) : L"");
    return true;
}

// Prefixes are left to the tree, which has to resolve those in texts and values anyway.
bool FetchName(IXmlReader& reader, std::wstring& prefix, std::wstring& localName) {
    if (!Fetch(reader, &IXmlReader::GetQualifiedName, localName)) return false;
    const size_t colon = localName.find(L':');
    if (colon == localName.npos) return true;
    prefix = localName.substr(0, colon);
    localName.erase(0, colon + 1);
    return true;
}

HRESULT ReadStartTag(IXmlReader& reader, XmlTree& tree) {
    const bool empty = reader.IsEmptyElement();
    std::wstring prefix;
    std::wstring localName;
    if (!FetchName(reader, prefix, localName)) return kMalformed;

    std::vector<XmlTree::Attribute> attributes;
    HRESULT moved = reader.MoveToFirstAttribute();
    for (; moved == S_OK; moved = reader.MoveToNextAttribute()) {
        if (attributes.size() == kMaxXmlNodes) return kTooLarge;
        XmlTree::Attribute& attribute = attributes.emplace_back();
        if (!FetchName(reader, attribute.prefix, attribute.localName)) return kMalformed;
        if (!Fetch(reader, &IXmlReader::GetValue, attribute.value)) return kMalformed;
    }
    if (FAILED(moved)) return kMalformed;

    const HRESULT opened = tree.OpenElement(prefix, localName, attributes);
    return SUCCEEDED(opened) && empty ? tree.CloseElement() : opened;
}

HRESULT ReadText(IXmlReader& reader, XmlTree::TextKind kind, XmlTree& tree) {
    std::wstring piece;
    if (!Fetch(reader, &IXmlReader::GetValue, piece)) return kMalformed;
    tree.AddText(kind, piece);
    return S_OK;
}

HRESULT ReadNode(IXmlReader& reader, XmlNodeType type, XmlTree& tree) {
    switch (type) {
        case XmlNodeType_Element: return ReadStartTag(reader, tree);
        case XmlNodeType_EndElement: return tree.CloseElement();
        case XmlNodeType_Text: return ReadText(reader, XmlTree::TextKind::Plain, tree);
        case XmlNodeType_CDATA: return ReadText(reader, XmlTree::TextKind::CData, tree);
        case XmlNodeType_Whitespace: return ReadText(reader, XmlTree::TextKind::WhiteSpace, tree);
        case XmlNodeType_Comment:
        case XmlNodeType_ProcessingInstruction: return S_OK;
        default: return kMalformed;
    }
}

}  // namespace

HRESULT ReadXml(std::string_view bytes, LinkedPtr<WSDXML_ELEMENT>& document) {
    document.reset();
    if (bytes.size() > kMaxMessageSize) return kTooLarge;
    const std::string_view markup = MarkupOf(bytes);
    if (!IsUtf8Text(markup)) return kMalformed;

    const UniqueModule xmlLite = LoadSystemLibrary(L"xmllite.dll");  // MinGW has no import library for it.
    if (!xmlLite) return LastFailure();

    // Where a document breaks off, Wine's XmlLite repeats the last node. That must not be an end tag, which would
    // close what is open, and the reading must stop once there are more nodes or characters than bytes.
    const std::string padded = std::string(markup) + '\n';
    XmlInput input(padded);
    ComPtr<IXmlReader> reader;
    if (const HRESULT opened = OpenReader(xmlLite.get(), input, reader); FAILED(opened)) return opened;

    XmlTree tree;
    XmlNodeType type = XmlNodeType_None;
    HRESULT read = S_OK;
    for (size_t count = 1; (read = reader->Read(&type)) == S_OK; ++count) {
        if (count > padded.size() || tree.TextSize() > padded.size()) return kMalformed;
        if (const HRESULT taken = ReadNode(*reader.get(), type, tree); FAILED(taken)) return taken;
    }
    if (FAILED(read)) return read == E_OUTOFMEMORY ? read : kMalformed;
    return tree.Finish(document);
}

}  // namespace zorsc::wsprint

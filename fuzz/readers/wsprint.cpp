// The WS-Print client's XML reader, and the readers of the three replies.

#include <memory>

#include "base/module.h"
#include "base/text.h"
#include "cmdmng/wsprint/http.h"
#include "cmdmng/wsprint/replies.h"
#include "cmdmng/wsprint/results.h"
#include "cmdmng/wsprint/xml_reader.h"
#include "fuzz/readers/target.h"
#include "fuzz/require.h"
#include "sim/printer.h"
#include "sim/wsd/messages.h"

namespace fuzz {
namespace {

using namespace zorsc;
using namespace zorsc::wsprint;

constexpr char kId[] = "urn:id";
constexpr wchar_t kWideId[] = L"urn:id";
constexpr wchar_t kEndpoint[] = L"urn:uuid:1";

size_t LengthOf(const WSDXML_NAME* name) {
    Require(name && name->LocalName && name->Space && name->Space->Uri, "every name has a namespace");
    return wcslen(name->LocalName);
}

// Walks a tree, and gives the characters of its local names, values and texts.
size_t CheckTree(const WSDXML_ELEMENT& element, size_t depth) {
    Require(depth <= kMaxXmlDepth, "a tree keeps to its depth");
    size_t length = LengthOf(element.Name);
    for (const WSDXML_ATTRIBUTE* attribute = element.FirstAttribute; attribute; attribute = attribute->Next) {
        length += LengthOf(attribute->Name) + wcslen(attribute->Value);
    }
    for (const WSDXML_NODE* node = element.FirstChild; node; node = node->Next) {
        Require(node->Parent == &element, "a node knows its parent");
        if (node->Type == WSDXML_NODE::ElementType) {
            length += CheckTree(*reinterpret_cast<const WSDXML_ELEMENT*>(node), depth + 1);
            continue;
        }
        const size_t textLength = wcslen(reinterpret_cast<const WSDXML_TEXT*>(node)->Text);
        Require(textLength != 0, "no text is empty");
        Require(!node->Next || node->Next->Type == WSDXML_NODE::ElementType, "no text follows another");
        length += textLength;
    }
    return length;
}

HRESULT CheckDocument(std::string_view input) {
    LinkedPtr<WSDXML_ELEMENT> document;
    const HRESULT result = ReadXml(input, document);
    Require(result == S_OK || result == kMalformed || result == kTooLarge, "a failure blames the bytes");
    Require(bool(document) == (result == S_OK), "a document is handed out on success only");
    if (!document) return result;

    const WSDXML_NODE* root = document.get()->FirstChild;
    Require(root && root->Type == WSDXML_NODE::ElementType && !root->Next, "a document has one root");
    Require(CheckTree(*document.get(), 0) <= input.size(), "a tree holds no more than its input");
    return result;
}

HRESULT CheckUrls(decltype(&ReadMetadata) read, std::string_view input) {
    Urls urls;
    const HRESULT result = read(input, kWideId, urls);
    Require(urls.empty() == FAILED(result), "addresses are handed out on success only");
    Require(std::ranges::all_of(urls, IsHttpUrl), "every address is an http URL");
    return result;
}

HRESULT ReadMatchesForEndpoint(std::string_view bytes, std::wstring_view requestId, Urls& device) {
    return ReadResolveMatches(bytes, requestId, kEndpoint, device);
}

HRESULT CheckElements(std::string_view input) {
    LinkedPtr<GetPrinterElementsResponse> response;
    const HRESULT result = ReadPrinterElements(input, kWideId, response);
    Require(bool(response) == SUCCEEDED(result), "a response is handed out on success only");
    if (!response) return result;

    bool anyValid = false;
    for (const ElementData* entry = response->PrinterElements; entry; entry = entry->Next) {
        RequireInside(0, LengthOf(entry->Name), input.size());
        anyValid = anyValid || entry->Valid;
        if (!entry->Element) continue;
        Require(entry->Valid && !entry->Element->Node.Next, "only a valid entry has an element, and only one");
        RequireInside(0, CheckTree(*entry->Element, 1), input.size());
    }
    Require(anyValid, "a response has a valid entry");
    return result;
}

bool Check(std::string_view input) {
    const HRESULT read = CheckDocument(input);
    bool accepted = false;
    for (const HRESULT result :
         {CheckUrls(ReadMatchesForEndpoint, input), CheckUrls(ReadMetadata, input), CheckElements(input)}) {
        Require(SUCCEEDED(read) || result == read, "what is no document is no reply");
        accepted = accepted || SUCCEEDED(result);
    }
    return accepted;
}

}  // namespace

Target WsPrintTarget() {
    namespace wsd = sim::wsd;
    const std::string status = sim::Printer().ReportStatus();
    const auto elements = [](const std::string& quoted) {
        return wsd::PrinterElements(kId, wsd::ElementData("PrinterStatus", "") +
                                             wsd::ElementData("QVCommand", sim::Element("p:CommandRes", quoted)));
    };

    // The reader loads XmlLite for each document, which is slow unless it is loaded already.
    const auto xmlLite = std::make_shared<UniqueModule>(LoadLibraryW(L"xmllite.dll"));
    return {.seeds = {wsd::ResolveMatches(kId, "urn:uuid:1", "http://a/x soap.udp://b http://[::1]:80/y?z"),
                      wsd::Metadata(kId, "http://a/scan", "http://a/print"), elements(wsd::Escaped(status)),
                      elements(wsd::InCData(status)), wsd::Fault(kId),
                      sim::Element("a", "<!-- b --><?c d?>&#233;<e f='&lt;'/>" + wsd::InCData("g"))},
            .tokens = XmlTokens({" xmlns:p='x'", " xml:space='preserve'", "p:", "&#0;", "&#xD800;", "&#x10FFFF;", "&a;",
                                 "<!DOCTYPE a [<!ENTITY a 'b'>]>", "<!DOCTYPE a PUBLIC 'b' 'c'>", " http://c ",
                                 "<s:Fault/>", wsd::ElementData("a", "b")}),
            .check = [xmlLite](std::string_view input) { return Check(input); }};
}

}  // namespace fuzz

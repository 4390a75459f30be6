#include "cmdmng/wsdproxy.h"

#include "base/guard.h"
#include "base/text.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/memory.h"
#include "cmdmng/wsdxmlnamelist.h"
#include "cmdmng/wsprint/uuid_urn.h"

namespace zorsc::cmdmng {
namespace {

using namespace wsprint;

constexpr Log kSendLog("CWSDProxy::SendGetPrinterElementsRequest");

// Null when the response has no such text.
const wchar_t* CommandResponseText(const GetPrinterElementsResponse& response) {
    const ElementData* entry = response.PrinterElements;
    while (entry && ViewOf(entry->Name->LocalName) != kCommandElement) entry = entry->Next;
    if (!entry || !entry->Element) return nullptr;

    const WSDXML_ELEMENT* element = CWSDProxy::FindElement(&entry->Element->Node, L"CommandRes");
    if (!element || !element->FirstChild || element->FirstChild->Type != WSDXML_NODE::TextType) return nullptr;
    return reinterpret_cast<const WSDXML_TEXT*>(element->FirstChild)->Text;
}

}  // namespace

BOOL CWSDProxy::Open(const wchar_t* endPoint, DWORD timeoutMs) noexcept {
    constexpr Log log("CWSDProxy::Open");
    log("start");
    m_service.reset();
    try {
        const std::wstring localAddress = NewUuidUrn();
        if (SUCCEEDED(
                CreateCPrinterServiceTypeProxy(endPoint, localAddress.c_str(), m_service.put(), nullptr, timeoutMs))) {
            log("CreateCPrinterServiceTypeProxy success. EndPoint:%ws LocalAddress:%ws", endPoint,
                localAddress.c_str());
        }
    } catch (...) {
        SetLastError(ERROR_OPEN_FAILED);
        log("CreateCPrinterServiceTypeProxy failed. EndPoint:%ws LocalAddress:%ws GetLastError:%d", endPoint, L"",
            GetLastError());
    }
    const bool opened = static_cast<bool>(m_service);
    log("end (%s)", BoolText(opened));
    return opened;
}

void CWSDProxy::Close() noexcept {
    m_service.reset();
    std::string().swap(m_response);
}

BOOL CWSDProxy::SendGetPrinterElementsRequest(const wchar_t* elementName) noexcept {
    constexpr Log log = kSendLog;
    log("start");
    const BOOL fetched = elementName && m_service && Guarded(FALSE, [&] { return Fetch(elementName); });
    log("end (%s)", BoolText(fetched));
    return fetched;
}

BOOL CWSDProxy::Fetch(const wchar_t* elementName) {
    constexpr Log log = kSendLog;
    CWsdXmlNameList names;
    names.Add(CWsdXmlNameList::MakeName(&g_printNamespace, elementName));

    const GetPrinterElementsRequest request = {names.Head()};
    LinkedPtr<GetPrinterElementsResponse> response;
    if (FAILED(m_service->GetPrinterElements(&request, response.put()))) {
        return log.Fail("GetPrinterElements failed. GetLastError:%d", GetLastError());
    }

    const wchar_t* text = CommandResponseText(*response.get());
    auto utf8 = text ? Narrow(StripCData(text), CP_UTF8) : std::nullopt;
    if (utf8) m_response = std::move(*utf8);
    return utf8.has_value();
}

BOOL CWSDProxy::GetResponse(BYTE** data, DWORD* size) const noexcept {
    return data && size && HandOutCopy(AsBytes(m_response), data, size);
}

std::wstring_view CWSDProxy::StripCData(std::wstring_view text) noexcept {
    constexpr std::wstring_view kOpen = L"<![CDATA[";
    constexpr std::wstring_view kClose = L"]]>";

    const std::wstring_view section = text.substr(0, text.rfind(L'>') + 1);
    if (text.size() <= kOpen.size() + kClose.size() || !section.starts_with(kOpen) || !section.ends_with(kClose)) {
        return text;
    }
    return section.substr(kOpen.size(), section.size() - kOpen.size() - kClose.size());
}

const WSDXML_ELEMENT* CWSDProxy::FindElement(const WSDXML_NODE* first, std::wstring_view name) noexcept {
    for (const WSDXML_NODE* node = first; node; node = node->Next) {
        if (node->Type != WSDXML_NODE::ElementType) continue;
        const auto* element = reinterpret_cast<const WSDXML_ELEMENT*>(node);
        if (element->Name && ViewOf(element->Name->LocalName) == name) return element;
        if (const WSDXML_ELEMENT* inside = FindElement(element->FirstChild, name)) return inside;
    }
    return nullptr;
}

}  // namespace zorsc::cmdmng

#include "cmdmng/wsdcontroller.h"

#include <algorithm>
#include <new>

#include "base/guard.h"
#include "base/text.h"
#include "base/url.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/memory.h"
#include "cmdmng/exchange_deadline.h"
#include "cmdmng/odracontroller.h"

namespace zorsc::cmdmng {

BOOL CWSDController::Initialize(CPrinterInfoHolder* holder) {
    constexpr Log log("CWSDController::Initialize");
    if (!holder) return log.Fail("Invalid args. PrinterInfoHolder: %p", holder);

    Uninitialize();
    m_bidi.reset(new (std::nothrow) CBidiProxy);
    if (!m_bidi) return log.Fail("Creating an instance of CBidiProxy failed.");
    if (!m_bidi->Open(holder->GetPrinterName())) return log.Fail("CBidiProxy::Open returned FALSE.");
    m_endPoint = holder->GetEndPoint();
    return TRUE;
}

BOOL CWSDController::SendRequest(CRequestContainer* request) {
    constexpr Log log("CWSDController::SendRequest");
    constexpr DWORD kRetryPauseMs = 100;
    if (!request || request->Input().empty()) return FALSE;
    const ExchangeDeadline deadline(*request);

    const auto type = Classify(request->Input());
    if (!type) return log.Fail("CODRAController::ParsePacket returned FALSE.");
    m_wsd.reset(new (std::nothrow) CWSDProxy);
    if (!m_wsd) return log.Fail("Creating an instance of CWSDProxy failed.");
    if (!m_wsd->Open(m_endPoint, deadline.RemainingMs())) return log.Fail("CWSDProxy::Open returned FALSE.");

    log("ODRA request packet type: %d size: %d", *type, static_cast<int>(request->Input().size()));
    if (*type != PacketType::GetPrintStatus) return log.Fail("Not supported ODRA request type.");

    // Only the time-out makes it ask again; the deadline only cuts that short.
    const DWORD start = GetTickCount();
    do {
        if (m_wsd->SendGetPrinterElementsRequest(kCommandElement)) return TRUE;
        Sleep(std::min(kRetryPauseMs, deadline.RemainingMs()));
    } while (GetTickCount() - start < request->GetTimeout() && !deadline.HasPassed());
    return FALSE;
}

BOOL CWSDController::RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* /*time*/) {
    constexpr Log log("CWSDController::RecvResponse");
    if (!m_wsd || !m_wsd->GetResponse(data, size)) {
        return log.Fail("CWSDController::RecvResponse - Failed to get response.");
    }
    log("GetPrinterElemens response size:%d", *size);
    m_wsd->Close();
    return TRUE;
}

BOOL CWSDController::GetDeviceID(BYTE** data, DWORD* size) {
    return data && size && m_bidi && HandOutCopy(m_bidi->ReadText(kDeviceIdSchema).Bytes(), data, size);
}

void CWSDController::Uninitialize() {
    m_bidi.reset();
    m_wsd.reset();
}

BOOL CWSDController::CrackUrl(const wchar_t* url, DWORD length, wchar_t** host, WORD* port) noexcept {
    constexpr Log log("CWSDController::CrackUrl");
    if (!url || length == 0 || !host || *host || !port) return log.Fail("Invalid params");

    const auto parts = Guarded(std::nullopt, [&] { return SplitUrl({url, length}); });
    if (!parts) return FALSE;
    *host = CopyTextToGlobal<wchar_t>(parts->host).release();
    *port = parts->port;
    return *host != nullptr;
}

BOOL CWSDController::CreateODRAResponse(const BYTE* bytes, uint64_t length, BYTE** data, DWORD* size) noexcept {
    constexpr Log log("CWSDController::CreateODRAResponse");
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
    constexpr std::string_view kEndTag = "</odra:cmd>";
    if (!bytes || length == 0 || !data || !size) return log.Fail("CWSDProxy::CreateODRAResponse - Invalid parameters.");
    HandOutCopy({}, data, size);

    const std::string_view text = AsText({bytes, length});
    const size_t start = text.find("<odra:cmd ");
    const size_t end = text.find(kEndTag, start);
    if (end == text.npos || end - start > kMaxResponseSize) return FALSE;
    return Guarded(FALSE, [&] {
        const std::string document = std::string(kDeclaration).append(text.substr(start, end - start)).append(kEndTag);
        return HandOutCopy(AsBytes(document), data, size);
    });
}

}  // namespace zorsc::cmdmng

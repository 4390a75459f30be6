#include "cmdmng/httpcontroller.h"

#include "base/scope_exit.h"
#include "cmdmng/cmutillib/memory.h"

namespace zorsc::cmdmng {
namespace {

const wchar_t* PathFor(std::wstring_view action) {
    if (action == kActionGet) return kCommandPath;
    return action == kActionGetDeviceId ? kDeviceIdPath : nullptr;
}

}  // namespace

BOOL CHTTPController::Initialize(CPrinterInfoHolder* holder) {
    constexpr Log log("CHTTPController::Initialize");
    if (!holder) return log.Fail("Invalid args. PrinterInfoHolder: %p", holder);
    m_proxy.emplace(holder);
    return TRUE;
}

BOOL CHTTPController::SendRequest(CRequestContainer* request) {
    constexpr Log log("CHTTPController::SendRequest");
    if (!request) return log.Fail("Invalid args. RequestContainer: %p", request);
    const ExchangeDeadline deadline(*request);
    if (!request->GetAction() || !m_proxy || !m_proxy->Open()) return FALSE;
    m_proxy->SetDeadline(deadline);

    const std::span input = request->Input();
    if (m_proxy->SendHTTPRequest(PathFor(request->GetAction()), input.data(), static_cast<DWORD>(input.size()),
                                 nullptr)) {
        return TRUE;
    }
    m_proxy->Close();
    return log.Fail("SendHTTPRequest failed.");
}

BOOL CHTTPController::RecvResponse(BYTE** data, DWORD* size, SYSTEMTIME* time) {
    if (!m_proxy) return FALSE;
    const ScopeExit close([this] { m_proxy->Close(); });
    const GlobalPtr<BYTE> old(data ? std::exchange(*data, nullptr) : nullptr);
    return m_proxy->RecvHTTPResponse(data, size, time);
}

BOOL CHTTPController::GetDeviceID(BYTE** data, DWORD* size) {
    if (!data || !size) return FALSE;
    HandOutCopy({}, data, size);
    if (!m_proxy || !m_proxy->Open()) return FALSE;
    const ScopeExit close([this] { m_proxy->Close(); });

    BYTE* lent = nullptr;
    DWORD length = 0;
    SYSTEMTIME time;
    if (!m_proxy->RecvPortInfo(netcore::kMasterPortPrint, &lent, &length, &time)) return FALSE;
    return length == 0 || HandOutCopy({lent, length}, data, size);
}

}  // namespace zorsc::cmdmng

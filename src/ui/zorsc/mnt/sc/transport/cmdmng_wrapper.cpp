#include "sc/transport/cmdmng_wrapper.h"

#include <winspool.h>

#include <algorithm>

#include "base/scope_exit.h"
#include "sc/spooler/printer_facts.h"

namespace zorsc::sc {
namespace {

// What remains of the command's deadline, for the controller to bound the waits of its exchange by: 0 where no
// deadline was set, and at least 1 where one was, since 0 would set no bound at all.
DWORD RequestDeadline(const Deadline& deadline) {
    constexpr uint64_t kLongest = INFINITE - 1;
    return deadline.IsSet() ? static_cast<DWORD>(std::clamp<uint64_t>(deadline.RemainingMs(), 1, kLongest)) : 0;
}

}  // namespace

SCResultCode SCCmdMngWrapper::Open(HANDLE printer) {
    HeapPtr<wchar_t> name;
    if (m_manager || GetPrinterNameForPort(printer, name.put()) == kFailed) return SC_ERR_FAILED;

    ComPtr<cmdmng::ICommandManager> manager;
    if (!cmdmng::CmdMng_CreateInstance(manager.put()) || !manager->Initialize(name.get())) return SC_ERR_FAILED;
    ComPtr<cmdmng::IRequestContainer> request(manager->CreateRequestContainer());
    if (!request || !IsXpsPassthroughDriver(printer, &m_xpsPassthrough)) return SC_ERR_FAILED;

    DWORD attributes = 0;
    m_bidi = GetPrinterAttributes(printer, &attributes) && (attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI);
    m_printer = printer;
    m_manager = std::move(manager);
    m_request = std::move(request);
    return SC_OK;
}

SCResultCode SCCmdMngWrapper::Close() {
    m_request.reset();
    m_response.reset();
    m_manager.reset();
    m_printer = nullptr;
    return SC_OK;
}

SCResultCode SCCmdMngWrapper::Read(const wchar_t* command, bool /*append*/) {
    HeapPtr<char> utf8;
    const int length = WideToUtf8(utf8.put(), command, kTerminated);
    if (!m_request || length == kFailed) return SC_ERR_FAILED;

    m_request->SetAction(cmdmng::kActionGet);
    if (!m_request->SetInputData(reinterpret_cast<const BYTE*>(utf8.get()), length)) return SC_ERR_EXCHANGE;
    m_request->SetCacheUsage(FALSE);
    // The time-out stays 0, so that a controller asks once; the deadline only cuts its waits short.
    m_request->SetDeadline(RequestDeadline(m_deadline));
    if (!m_manager->SendDeviceQuery(m_request.get(), m_response.put())) {
        return m_deadline.HasPassed() ? SC_ERR_TIMEOUT : SC_ERR_EXCHANGE;
    }

    BYTE* data = nullptr;
    DWORD size = 0;
    m_response->GetResponseData(&data, &size);
    const ScopeExit giveBack([&] { m_response->FreeMemory(data); });
    return Store({data, size});
}

SCResultCode SCCmdMngWrapper::SetRequestAction(const wchar_t* action) {
    if (!m_request) return SC_ERR_FAILED;
    m_request->SetAction(action);
    return SC_OK;
}

}  // namespace zorsc::sc

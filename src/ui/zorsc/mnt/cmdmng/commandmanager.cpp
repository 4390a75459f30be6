#include "cmdmng/commandmanager.h"

#include <new>

#include "base/com.h"
#include "base/text.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/text.h"
#include "usbport/usb_port.h"

namespace zorsc::cmdmng {
namespace {

constexpr Log kInitializeLog("CCommandManager::Initialize");
constexpr Log kQueryLog("CCommandManager::SendDeviceQuery");

}  // namespace

BOOL CmdMng_CreateInstance(ICommandManager** manager) {
    constexpr Log log("CmdMng_CreateInstance");
    if (!manager || *manager) return FALSE;
    *manager = new (std::nothrow) CCommandManager;

    g_logLevel = CmUtil_GetMsgLevel();
    wchar_t process[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, process, MAX_PATH);
    log("Instance:%p", *manager);
    log("Pocess path:%ws", process);
    return *manager != nullptr;
}

BOOL CCommandManager::Initialize(const wchar_t* printerName) {
    constexpr Log log = kInitializeLog;
    if (!printerName) return log.Fail("Invalid args. pstzPrinterIdentifer: %p", printerName);

    m_controller.reset();
    try {
        if (!m_holder) m_holder = std::make_unique<CPrinterInfoHolder>();
        if (!m_holder->Initialize(printerName)) return log.Fail("CPrinterInfoHolder::Initialize returned FALSE.");
    } catch (const std::exception&) {
        return log.Fail("Creating an instance of CPrinterInfoHolder failed.");
    }
    return Initialize(printerName, m_holder->GetProtocolType());
}

BOOL CCommandManager::Initialize(const wchar_t* printerName, ProtocolType type) {
    constexpr Log log = kInitializeLog;
    if (!printerName) return log.Fail("Invalid args. pstzPrinterIdentifer: %p, ProtocolType:%d", printerName, type);

    try {
        m_controller.reset(CPortControllerFactory::CreateInstance(type));
    } catch (const std::bad_alloc&) {
        return log.Fail("CPortControllerFactory::CreateInstance returned NULL.");
    }
    if (m_controller && m_controller->Initialize(m_holder.get())) return TRUE;
    return log.Fail("PortController::Initialize returned FALSE.");
}

IRequestContainer* CCommandManager::CreateRequestContainer() {
    return new (std::nothrow) CRequestContainer;
}

BOOL CCommandManager::SendDeviceQuery(IRequestContainer* request, IResponseContainer** response) {
    constexpr Log log = kQueryLog;
    log("Start.");
    const BOOL result = Query(request, response);
    log("End. Return (%s)", BoolText(result));
    return result;
}

BOOL CCommandManager::Query(IRequestContainer* request, IResponseContainer** response) {
    constexpr Log log = kQueryLog;
    if (!request || !response) return log.Fail("Invalid args.");
    ComPtr<IResponseContainer>(std::exchange(*response, nullptr)).reset();
    if (!m_holder || !m_controller) return log.Fail("Invalid prninfo or portcontroller.");

    try {
        // The caller gets it however the exchange ends.
        auto* container = new CResponseContainer;
        *response = container;
        return IsWorthAsking() && Exchange(static_cast<CRequestContainer&>(*request), *container);
    } catch (...) {
        return log.Fail("Invalid prninfo or portcontroller.");
    }
}

// The spooler often takes a printer on a TCP/IP port for offline when it is not.
bool CCommandManager::IsWorthAsking() const {
    if (m_holder->IsPrinterOnline()) return true;
    const GlobalPtr<char> port(CmUtil_WideToAnsi(m_holder->GetPortName()));
    return usbport::UsbPort_IsStandardTcpIpPort(port.get()) == usbport::kPortFits;
}

BOOL CCommandManager::Exchange(CRequestContainer& request, CResponseContainer& response) {
    constexpr Log log = kQueryLog;

    GlobalBytes reply;
    SYSTEMTIME time = {};
    if (EqualsNoCase(ViewOf(request.GetAction()), kActionGetDeviceId)) {
        if (!m_controller->GetDeviceID(reply.data.put(), &reply.size)) {
            return log.Fail("PortController::GetDeviceID returned FALSE.");
        }
    } else {
        if (!m_controller->SendRequest(&request)) return log.Fail("PortController::SendRequest returned FALSE.");
        // A reply that cannot be had shows as an empty response.
        m_controller->RecvResponse(reply.data.put(), &reply.size, &time);
    }
    response.SetResponseData(reply.data.get(), reply.size);
    response.SetResponseTime(&time);
    return TRUE;
}

}  // namespace zorsc::cmdmng

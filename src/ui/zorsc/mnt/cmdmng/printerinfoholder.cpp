#include "cmdmng/printerinfoholder.h"

#include <ranges>

#include "base/port_monitor.h"
#include "base/text.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/printers.h"
#include "cmdmng/cmutillib/text.h"

namespace zorsc::cmdmng {
namespace {

constexpr Log kInitializeLog("CPrinterInfoHolder::Initialize");

}  // namespace

BOOL CPrinterInfoHolder::Initialize(const wchar_t* printerName) {
    constexpr Log log = kInitializeLog;
    Text name(CmUtil_AllocCopyStringW(printerName));
    if (printerName) Clear();
    if (!name) return FALSE;
    m_facts.printerName = std::move(name);
    log("Printer name: %ws", GetPrinterName());

    m_facts.portName = QueryPortName(GetPrinterName());
    if (!m_facts.portName) return FALSE;
    log("Port name: %ws", GetPortName());

    m_facts.deviceId = QueryDeviceID(GetPrinterName());
    log("DeviceID: %s", GetDeviceID());
    m_kemt = IsKemtSupported(GetDeviceID());
    log("KEMT support: %s", BoolText(m_kemt));
    m_facts.serverName = QueryServerName(GetPrinterName());
    log("Server name: %ws", m_facts.serverName.get());
    m_protocolType = DecideProtocolType(GetPortName());
    log("Protocol type: %d", m_protocolType);

    FindAddress();
    return TRUE;
}

void CPrinterInfoHolder::FindAddress() {
    constexpr Log log = kInitializeLog;
    const wchar_t* server = m_facts.serverName.get();

    if (m_protocolType == ProtocolType::Wsd) {
        m_facts.endPoint = QueryEndPoint(server, GetPortName());
        log("EndPoint: %ws", GetEndPoint());
    }
    if (m_protocolType != ProtocolType::Http) return;

    if (IsStandardTcpIpPort(GetPortName()) == kPortMatches) {
        m_facts.hostName = QueryHostAddress(server, GetPortName());
    } else if (IsWsdPortName(GetPortName()) == kPortMatches) {
        m_facts.hostName = QueryHostNameFromPresentationUrl(GetPrinterName());
    }
    log("Host name: %ws", GetHostName());
}

ProtocolType CPrinterInfoHolder::DecideProtocolType(const wchar_t* portName) const {
    if (IsUsbPortName(portName) == kPortMatches) return m_facts.serverName ? ProtocolType::Bidi : ProtocolType::Usb;
    if (IsWsdPortName(portName) == kPortMatches) return m_kemt ? ProtocolType::Http : ProtocolType::Wsd;
    return IsStandardTcpIpPort(portName) == kPortMatches ? ProtocolType::Http : ProtocolType::None;
}

int CPrinterInfoHolder::IsStandardTcpIpPort(const wchar_t* portName) const {
    return portName && IsListedAsTcpIpPort(portName, m_facts.serverName.get()) ? kPortMatches : kPortDiffers;
}

int CPrinterInfoHolder::IsUsbPortName(const wchar_t* portName) {
    constexpr size_t kLength = std::wstring_view(L"USB001").size();

    const std::wstring_view name = ViewOf(portName);
    const bool ended = name.size() == kLength || (name.size() > kLength && name[kLength] == L':');
    return name.starts_with(L"USB") && ended ? kPortMatches : kPortDiffers;
}

int CPrinterInfoHolder::IsWsdPortName(const wchar_t* portName) {
    return CmUtil_IsWsdPortName(portName);
}

BOOL CPrinterInfoHolder::IsKemtSupported(const char* deviceId) {
    constexpr std::string_view kToken = "KEMT";

    const GlobalPtr<char> value(CmUtil_GetDeviceIdValue(deviceId, "SOJ"));
    for (const auto token : std::views::split(ViewOf<char>(value.get()), ',')) {
        if (EqualsNoCase(std::string_view(token.begin(), token.end()).substr(0, kToken.size()), kToken)) return TRUE;
    }
    return FALSE;
}

BOOL CPrinterInfoHolder::IsWindows8OrLater() {
    return CmUtil_IsWindows8OrGreater();
}

BOOL CPrinterInfoHolder::IsPrinterOnline() const {
    constexpr Log log("CPrinterInfoHolder::IsPrinterOnline");
    const auto info = ReadPrinterInfo<PRINTER_INFO_2W>(GetPrinterHandle());
    const bool offline = info && IsOffline(*info);
    log("Printer is in %s state.", offline ? "Offline" : "Online");
    return !offline;
}

}  // namespace zorsc::cmdmng

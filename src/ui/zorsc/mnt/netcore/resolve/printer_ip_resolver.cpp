#include "netcore/resolve/printer_ip_resolver.h"

#include "base/port_monitor.h"
#include "base/url.h"
#include "base/winsock.h"
#include "base/wsd_device.h"
#include "netcore/log/logger.h"
#include "netcore/resolve/port_classifiers.h"

namespace zorsc::netcore {
namespace {

bool Fail(const auto&... line) noexcept {
    CLogger::WriteError(line...);
    return false;
}

bool Warn(const auto&... line) noexcept {
    CLogger::WriteWarning(line...);
    return false;
}

bool Deliver(const std::optional<std::wstring>& text, CWideString& output) {
    output = text ? text->c_str() : nullptr;
    return text.has_value();
}

UniquePrinter OpenLocalPortMonitor(const CWideString& portName) {
    constexpr size_t kMaxNameSize = 1000;

    const std::wstring name = FormatText(L",XcvPort %s", portName.GetString());
    if (name.size() < kMaxNameSize) return OpenPrinterByName(name.c_str());
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return {};
}

}  // namespace

bool CPrinter::GetPortName(const CWideString& printerName, CWideString& portName) {
    portName.Clear();
    const UniquePrinter printer = OpenPrinterByName(printerName.GetString());
    if (!printer) {
        return Warn(L"CPrinter::GetPortName() OpenPrinter で失敗しました。iconName=%s err=%d", printerName,
                    GetLastError);
    }
    const auto info = ThrowIfExhausted(ReadPrinterInfo<PRINTER_INFO_5W>(printer.get()));
    if (!info) return Warn(L"CPrinter::GetPortName() GetPrinter で失敗しました。err = %d", GetLastError);
    return portName.Append(info->pPortName) || Warn(L"CPrinter::GetPortName() 文字列のコピーで失敗しました。");
}

bool CPrinter::CheckConnectionType(const CWideString& printerName, CWideString& address) {
    address.Clear();
    CWideString portName;
    if (!GetPortName(printerName, portName))
        return Warn(L"CPrinter::CheckConnectionType() ポート名の取得に失敗しました。");
    return CPrinterIPResolver::ResolveByPortName(portName, address);
}

bool CPrinterIPResolver::ResolveByPortName(const CWideString& portName, CWideString& address) {
    address.Clear();
    if (IsKXNPPortName(portName) == kPortMatches) return ResolveKXNPByPortName(portName, address);

    CWideString host;
    const bool found = IsStandardTcpIpPort(portName) == kPortMatches
                           ? ResolveTCPByPortName(portName, host)
                           : IsWSDPortName(portName) == kPortMatches && ResolveWSDByPortName(portName, host);
    return found && GetIPAddressFromHostName(host, address);
}

bool CPrinterIPResolver::ResolveTCP(const CWideString& printerName, CWideString& host) {
    CWideString portName;
    CPrinter::GetPortName(printerName, portName);  // No monitor opens the empty name that a failure leaves.
    return ResolveTCPByPortName(portName, host);
}

bool CPrinterIPResolver::ResolveTCPByPortName(const CWideString& portName, CWideString& host) {
    constexpr wchar_t kFailed[] = L"CPrinterIPResolver::ResolveTCPByPortName() failed. %s failed. errorcode=[ %d ]";
    constexpr wchar_t kValueName[] = L"HostAddress";

    host.Clear();
    const UniquePrinter monitor = OpenLocalPortMonitor(portName);
    if (!monitor) return Fail(kFailed, L"::OpenPrinter()", GetLastError);
    const std::optional<DWORD> size = ReadPortMonitorSize(monitor.get(), kValueName);
    if (!size) return Fail(kFailed, L"::XcvData()", GetLastError);
    return Deliver(ReadPortMonitorText(monitor.get(), kValueName, *size), host) ||
           Fail(kFailed, L"::XcvData()2", GetLastError);
}

bool CPrinterIPResolver::ResolveWSD(const CWideString& printerName, CWideString& host) {
    host.Clear();
    CWideString portName;
    if (!CPrinter::GetPortName(printerName, portName)) {
        return Fail(L"CPrinterIPResolver::ResolveWSD() failed. failed to GetPortName().");
    }
    return ResolveWSDByPortName(portName, host);
}

bool CPrinterIPResolver::ResolveWSDByPortName(const CWideString& portName, CWideString& host) {
    host.Clear();
    CWideString url, scheme, path;
    uint16_t port = 0;
    if (!GetWSDAddress(portName.GetString(), url)) {
        return Fail(L"CPrinterIPResolver::ResolveWSDByPortName() failed. failed to GetWSDAddress().");
    }
    return CrackUrl(url, scheme, host, path, port) ||
           Fail(L"CPrinterIPResolver::ResolveWSDByPortName() failed. failed to CrackUrl(). url=[ %s ]", url);
}

bool CPrinterIPResolver::ResolveKXNP(const CWideString& printerName, CWideString& host) noexcept {
    host.Clear();
    CLogger::WriteDebug(L"CPrinterIPResolver::ResolveKXNP() called. printerName=%s", printerName);
    return false;
}

bool CPrinterIPResolver::ResolveKXNPByPortName(const CWideString& portName, CWideString& host) noexcept {
    host.Clear();
    CLogger::WriteDebug(L"CPrinterIPResolver::ResolveKXNPByPortName() called. portName=%s", portName);
    return false;
}

bool CPrinterIPResolver::GetWSDAddress(const wchar_t* portName, CWideString& url) {
    url.Clear();
    if (!portName) return Fail(L"CPrinterIPResolver::GetWSDAddress() failed. pPortName is NULL.");
    CWideString pnpxId;
    if (!GetWSDDevicePnPID(portName, pnpxId)) {
        return Fail(L"CPrinterIPResolver::GetWSDAddress() failed. GetWSDDevicePnPID() failed.");
    }
    return GetWSDDeviceLocation(pnpxId, url);
}

bool CPrinterIPResolver::GetWSDDevicePnPID(const CWideString& portName, CWideString& pnpxId) {
    constexpr DWORD kMaxIdSize = 2048;

    const UniquePrinter monitor = OpenLocalPortMonitor(portName);
    return Deliver(monitor ? ReadPortMonitorText(monitor.get(), L"PnPXID", kMaxIdSize) : std::nullopt, pnpxId);
}

bool CPrinterIPResolver::GetWSDDeviceLocation(const CWideString& pnpxId, CWideString& url) {
    const std::optional<std::string> location = FindWsdDeviceLocation(pnpxId.View());
    return Deliver(location ? Widen(*location, CP_UTF8) : std::nullopt, url);
}

bool CPrinterIPResolver::GetIPAddressFromHostName(const CWideString& host, CWideString& address) {
    return Deliver(ResolveToNumericHost(host.GetString()), address);
}

bool CPrinterIPResolver::CrackUrl(const CWideString& url, CWideString& scheme, CWideString& host, CWideString& path,
                                  uint16_t& port) {
    constexpr size_t kMaxHostSize = 256;
    constexpr size_t kMaxPathSize = 2048;

    const std::optional<UrlParts> split = SplitUrl(url.View());
    const bool fits = split && split->host.size() < kMaxHostSize && split->path.size() < kMaxPathSize;
    const UrlParts parts = fits ? *split : UrlParts();
    scheme = parts.scheme;
    host = parts.host;
    path = parts.path;
    port = parts.port;
    return fits;
}

bool CPrinterIPResolver::IsWindows8OrLater() noexcept {
    return IsWindowsAtLeast(kWindows8);
}

}  // namespace zorsc::netcore

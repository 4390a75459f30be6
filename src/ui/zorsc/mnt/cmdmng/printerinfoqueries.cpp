// Where CPrinterInfoHolder gets its facts.

#include "base/bidi.h"
#include "base/guard.h"
#include "base/port_monitor.h"
#include "base/url.h"
#include "base/winsock.h"
#include "base/wsd_device.h"
#include "cmdmng/bidiproxy.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/cmutillib/text.h"
#include "cmdmng/printerinfoholder.h"

namespace zorsc::cmdmng {
namespace {

using Text = CPrinterInfoHolder::Text;

Text Keep(std::wstring_view text) {
    Text copy = CopyTextToGlobal(text);
    if (!copy) throw std::bad_alloc();
    return copy;
}

template <typename Record>
Text ReadPrinterText(const wchar_t* printerName, wchar_t* Record::*field) {
    const UniquePrinter printer = OpenPrinterByName(printerName);
    const auto info = printer ? ThrowIfExhausted(ReadPrinterInfo<Record>(printer.get())) : nullptr;
    return info && (*info).*field ? Keep((*info).*field) : nullptr;
}

GlobalBytes ReadSchemaValue(const wchar_t* printerName, const wchar_t* schema) {
    CBidiProxy proxy;
    return proxy.Open(printerName) ? proxy.ReadText(schema) : GlobalBytes();
}

Text HostOf(std::wstring_view url) {
    const auto parts = SplitUrl(url);
    return parts ? Keep(parts->host) : nullptr;
}

}  // namespace

Text CPrinterInfoHolder::QueryPortName(const wchar_t* printerName) {
    return ReadPrinterText(printerName, &PRINTER_INFO_2W::pPortName);
}

Text CPrinterInfoHolder::QueryServerName(const wchar_t* printerName) {
    return ReadPrinterText(printerName, &PRINTER_INFO_4W::pServerName);
}

GlobalPtr<char> CPrinterInfoHolder::QueryDeviceID(const wchar_t* printerName) {
    const GlobalBytes reply = ReadSchemaValue(printerName, kDeviceIdSchema);
    return GlobalPtr<char>(reply.data ? WideToAnsi(TextWithin<wchar_t>(reply.Bytes())) : nullptr);
}

Text CPrinterInfoHolder::QueryHostNameFromPresentationUrl(const wchar_t* printerName) {
    const GlobalBytes reply = ReadSchemaValue(printerName, kPresentationUrlSchema);
    return Guarded(nullptr, [&] { return HostOf(TextWithin<wchar_t>(reply.Bytes())); });
}

Text CPrinterInfoHolder::QueryEndPoint(const wchar_t* server, const wchar_t* portName) {
    const auto endPoint = ReadPortValue(server, portName, L"DeviceID", SizeStatus::Failure);
    return endPoint ? Keep(*endPoint) : nullptr;
}

Text CPrinterInfoHolder::QueryHostAddress(const wchar_t* server, const wchar_t* portName) {
    const auto address = ReadPortHostAddress(server, portName);
    return address ? Keep(*address) : nullptr;
}

BOOL CPrinterInfoHolder::QueryPnPXID(const wchar_t* server, const wchar_t* portName, wchar_t* id, DWORD sizeInBytes) {
    const UniquePrinter monitor = id ? OpenPortMonitor(server, portName) : UniquePrinter();
    const auto text = monitor ? ReadPortMonitorText(monitor.get(), L"PnPXID", sizeInBytes) : std::nullopt;
    return text && CopyToBuffer(*text, id, sizeInBytes / sizeof(wchar_t));
}

BOOL CPrinterInfoHolder::QueryLocationByContainerID(const wchar_t* containerId, char* location, DWORD sizeInBytes) {
    const auto found = containerId && location ? FindWsdDeviceLocation(containerId) : std::nullopt;
    return found && CopyToBuffer(*found, location, sizeInBytes);
}

Text CPrinterInfoHolder::GetHostNameFromUrl(const char* url) {
    const Text wide(CmUtil_AnsiToWide(url));
    return wide ? HostOf(wide.get()) : nullptr;
}

Text CPrinterInfoHolder::QueryHostNameFromPnPXID(const wchar_t* server, const wchar_t* portName) {
    constexpr DWORD kIdSize = 256;
    constexpr DWORD kLocationSize = 200;

    wchar_t id[kIdSize / sizeof(wchar_t)];
    char location[kLocationSize];
    const bool found =
        QueryPnPXID(server, portName, id, kIdSize) && QueryLocationByContainerID(id, location, kLocationSize);
    return found ? GetHostNameFromUrl(location) : nullptr;
}

DWORD CPrinterInfoHolder::QueryDriverName(HANDLE printer, wchar_t* name, DWORD size) {
    constexpr Log log("CPrinterInfoHolder::QueryDriverName");
    const auto driver = ReadDriverInfo<DRIVER_INFO_1W>(printer);
    if (!driver && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) log("MemAlloc error");
    if (!driver || !driver->pName) return 0;

    const auto length = static_cast<DWORD>(wcslen(driver->pName));
    if (name) CopyToBuffer(driver->pName, name, size);
    return length < size ? length : length + 1;
}

Text CPrinterInfoHolder::QueryDriverNameAlloc(HANDLE printer) {
    const DWORD size = printer && printer != INVALID_HANDLE_VALUE ? QueryDriverName(printer, nullptr, 0) : 0;
    Text name = AllocGlobal<wchar_t>(size);
    return name && QueryDriverName(printer, name.get(), size) == size - 1 ? std::move(name) : nullptr;
}

}  // namespace zorsc::cmdmng

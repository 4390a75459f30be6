/*
 * Reads printer, driver and port records through the ANSI spooler calls, which report the size
 * they need when the buffer is too small. Each function wraps one spooler call in a lambda, and
 * ReadSized supplies the buffer and decides when to call again. The two listings go through a
 * shared helper that adds the record count and tells an empty list from a failure.
 */
#include "usbport/spooler_queries.h"

#include "base/printer.h"

namespace zorsc::usbport {
namespace {

template <typename Record, typename Enumerate>
std::optional<RecordList<Record>> ReadList(Enumerate&& enumerate) noexcept {
    RecordList<Record> list;
    list.buffer = ReadSized<Record>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return enumerate(buffer, size, needed, &list.count); });
    // ReadSized also gives null when the call succeeds without needing a buffer, and marks that
    // with ERROR_NO_DATA. Only another error makes the listing fail.
    if (!list.buffer && GetLastError() != ERROR_NO_DATA) return std::nullopt;
    return list;
}

}  // namespace

GlobalPtr<PRINTER_INFO_2A> ReadAnsiPrinterInfo(HANDLE printer) noexcept {
    return ReadSized<PRINTER_INFO_2A>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        // The level is the number 2 for the ANSI and the wide record alike; the function called
        // decides which form is filled in.
        return GetPrinterA(printer, kInfoLevel<PRINTER_INFO_2W>, buffer, size, needed);
    });
}

GlobalPtr<DRIVER_INFO_3A> ReadAnsiDriverInfo(HANDLE printer) noexcept {
    return ReadSized<DRIVER_INFO_3A>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterDriverA(printer, nullptr, kInfoLevel<DRIVER_INFO_3W>, buffer, size, needed);
    });
}

std::optional<RecordList<PRINTER_INFO_2A>> ListLocalPrinters() noexcept {
    return ReadList<PRINTER_INFO_2A>([](BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
        return EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, kInfoLevel<PRINTER_INFO_2W>, buffer, size, needed, count);
    });
}

std::optional<RecordList<PORT_INFO_2A>> ListLocalPorts() noexcept {
    return ReadList<PORT_INFO_2A>([](BYTE* buffer, DWORD size, DWORD* needed, DWORD* count) {
        return EnumPortsA(nullptr, kInfoLevel<PORT_INFO_2W>, buffer, size, needed, count);
    });
}

}  // namespace zorsc::usbport

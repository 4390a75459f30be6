#pragma once

#include <windows.h>
#include <winspool.h>

#include "base/read_sized.h"
#include "base/unique.h"

namespace zorsc {

struct PrinterTraits : NullIsNone<HANDLE> {
    static void Close(HANDLE printer) noexcept { ClosePrinter(printer); }
};
using UniquePrinter = Unique<PrinterTraits>;

// Opens a printer, or a port monitor's ",XcvPort" object, with no defaults.
inline UniquePrinter OpenPrinterByName(const wchar_t* name) noexcept {
    HANDLE printer = nullptr;
    return OpenPrinterW(const_cast<wchar_t*>(name), &printer, nullptr) ? UniquePrinter(printer) : UniquePrinter();
}

inline UniquePrinter OpenPrinterByName(const char* name) noexcept {
    HANDLE printer = nullptr;
    return OpenPrinterA(const_cast<char*>(name), &printer, nullptr) ? UniquePrinter(printer) : UniquePrinter();
}

// The information level at which the spooler gives each of its wide records.
template <typename Record>
inline constexpr DWORD kInfoLevel = Record::unknown_level;
// clang-format off
template <> inline constexpr DWORD kInfoLevel<PRINTER_INFO_2W> = 2;
template <> inline constexpr DWORD kInfoLevel<PRINTER_INFO_4W> = 4;
template <> inline constexpr DWORD kInfoLevel<PRINTER_INFO_5W> = 5;
template <> inline constexpr DWORD kInfoLevel<DRIVER_INFO_1W> = 1;
template <> inline constexpr DWORD kInfoLevel<DRIVER_INFO_2W> = 2;
template <> inline constexpr DWORD kInfoLevel<DRIVER_INFO_3W> = 3;
template <> inline constexpr DWORD kInfoLevel<PORT_INFO_2W> = 2;
// clang-format on

template <typename Record>
GlobalPtr<Record> ReadPrinterInfo(HANDLE printer, DWORD level = kInfoLevel<Record>) noexcept {
    if (!printer) return nullptr;
    return ReadSized<Record>(
        [&](BYTE* buffer, DWORD size, DWORD* needed) { return GetPrinterW(printer, level, buffer, size, needed); });
}

inline bool IsOffline(const PRINTER_INFO_2W& info) noexcept {
    return (info.Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) || (info.Status & PRINTER_STATUS_OFFLINE);
}

// The printer's driver for the current environment.
template <typename Record>
GlobalPtr<Record> ReadDriverInfo(HANDLE printer) noexcept {
    return ReadSized<Record>([&](BYTE* buffer, DWORD size, DWORD* needed) {
        return GetPrinterDriverW(printer, nullptr, kInfoLevel<Record>, buffer, size, needed);
    });
}

}  // namespace zorsc

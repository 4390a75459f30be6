#pragma once

// The spooler's records in their ANSI form.

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <span>

#include "base/global_memory.h"

namespace zorsc::usbport {

template <typename Record>
struct RecordList {
    std::span<const Record> Records() const noexcept { return {buffer.get(), buffer ? count : 0}; }

    GlobalPtr<Record> buffer;
    DWORD count = 0;
};

// Null on failure; the last error is ERROR_NOT_ENOUGH_MEMORY when that was the reason.
GlobalPtr<PRINTER_INFO_2A> ReadAnsiPrinterInfo(HANDLE printer) noexcept;

GlobalPtr<DRIVER_INFO_3A> ReadAnsiDriverInfo(HANDLE printer) noexcept;

// An empty list is no failure.
std::optional<RecordList<PRINTER_INFO_2A>> ListLocalPrinters() noexcept;
std::optional<RecordList<PORT_INFO_2A>> ListLocalPorts() noexcept;

}  // namespace zorsc::usbport

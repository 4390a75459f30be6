#pragma once

// What the spooler knows of a printer's driver.

#include <windows.h>

#include <string>

#include "base/printer.h"
#include "common/bounded_text.h"
#include "common/memory.h"

namespace zorsc::common {

// The name's length when it was copied, the capacity that it needs when there is no room, and 0 on failure.
DWORD GetDriverName(HANDLE printer, wchar_t* output, DWORD capacity) noexcept;

// Without its folder. The output is empty for a driver that has no such file.
BOOL GetDriverConfigFileName(HANDLE printer, wchar_t* output) noexcept;

// With its folder.
BOOL GetDriverDataFilePath(HANDLE printer, void* reserved, wchar_t* output, DWORD capacity) noexcept;

// 4 for a version-4 driver; 0 on failure.
DWORD GetPrinterDriverVersion(HANDLE printer) noexcept;

template <typename Record>
GlobalPtr<Record> DriverInfoOf(HANDLE printer) {
    return printer ? ThrowIfExhausted(ReadDriverInfo<Record>(printer)) : nullptr;
}

// Each is empty when it cannot be read.
std::wstring DriverNameOf(HANDLE printer);
Path DriverDataFileOf(HANDLE printer);

}  // namespace zorsc::common

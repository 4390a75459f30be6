#pragma once

// Printers, their drivers and their ports, and the platform. Records are handed out as global buffers, and the sizes
// of text buffers count characters.

#include <windows.h>
#include <winspool.h>

namespace zorsc::cmdmng {

// The answers of the command manager's port-name tests.
inline constexpr int kPortMatches = 0;
inline constexpr int kPortDiffers = -1;

// The PRINTER_INFO record of that level, or null.
BYTE* MyGetPrinter(HANDLE printer, DWORD level) noexcept;

BOOL GetDriverInfo2(HANDLE printer, DRIVER_INFO_2W** info) noexcept;

// The folder of the driver's data file, with its last backslash.
BOOL GetDriverFolder(HANDLE printer, wchar_t* folder, DWORD size) noexcept;

// Fails unless that file exists in the driver's folder.
BOOL GetDrvModuleFullPath(HANDLE printer, const wchar_t* moduleName, wchar_t* path, DWORD size) noexcept;

BOOL CmUtil_HasMultiplePorts(const wchar_t* printerName) noexcept;
int CmUtil_IsWsdPortName(const wchar_t* portName) noexcept;

BOOL CmUtil_IsWindows8OrGreater() noexcept;
BOOL CmUtil_IsEqualGuid(const GUID& a, const GUID& b) noexcept;

}  // namespace zorsc::cmdmng

#pragma once

// Files that belong to a printer's driver. A new text is a global buffer, or null on failure.

#include <windows.h>

namespace zorsc::cmdmng {

// The path of a file in the driver's common data folder; fails unless the file exists. `size` counts bytes.
BOOL CmUtil_GetCommonDataFilePath(const wchar_t* driverName, const wchar_t* fileName, wchar_t* path,
                                  DWORD size) noexcept;

// A driver's modules are named by a family's prefix, two letters for the module, and a tag of two characters.
wchar_t* CmUtil_GetDriverModulePrefix(const wchar_t* fileName) noexcept;
wchar_t* CmUtil_GetDriverModuleTag(const wchar_t* fileName) noexcept;  // Empty for a name of no known family.
wchar_t* CmUtil_GetDriverModuleName(const wchar_t* printerName, const wchar_t* middle) noexcept;

}  // namespace zorsc::cmdmng

#pragma once

// The subfolders of a driver's folder in the common tree. Each function creates the driver's folder, and fails with an
// empty output when it has no path to give. A user name that is null or no plain name stands for this account's.

#include <windows.h>

namespace zorsc::common {

// These two give the path even when its last folders cannot be created.
BOOL CreateFormFolder(HANDLE printer, wchar_t* output) noexcept;
BOOL CreateUserFormFolder(HANDLE printer, const wchar_t* userName, wchar_t* output) noexcept;

// Neither is created. A printer whose name is no plain name, such as a connection, logs to the driver's log folder.
BOOL GetDriverLogFolder(HANDLE printer, wchar_t* output) noexcept;
BOOL GetPrinterLogFolder(HANDLE printer, wchar_t* output) noexcept;

// Creates the file's folders, but not the file.
BOOL GetUserLanguageFile(const wchar_t* driverName, const wchar_t* userName, wchar_t* output) noexcept;

}  // namespace zorsc::common

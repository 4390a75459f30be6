#pragma once

// The keys that the drivers and their installer leave behind. Both functions give the registry's status, or
// ERROR_INVALID_PARAMETER for a missing argument.

#include <windows.h>

namespace zorsc::common {

// Deletes a driver's key, which must be empty unless forced, and then the key of all drivers, which must be empty in
// any case. ERROR_FILE_EXISTS tells that one of the two was not.
LSTATUS DeleteDriverRegistryKey(HKEY root, const wchar_t* driverName, BOOL force) noexcept;

LSTATUS DeleteDriverInstallerValue(HKEY root, const wchar_t* subkey, const wchar_t* name) noexcept;

}  // namespace zorsc::common

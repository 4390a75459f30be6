#pragma once

#include <windows.h>

#include "common/bounded_text.h"

namespace zorsc::common {

// The database module in the product's folder. It is named after the model code that ends the name of the driver's
// data file: two characters, or three decimal digits for a version-4 driver.
BOOL GetPrinterDatabasePath(HANDLE printer, wchar_t* output, DWORD capacity) noexcept;
Path DatabasePathOf(HANDLE printer);

// The two base-36 digits of the decimal number that a text starts with; fails when two are not enough.
BOOL EncodeBase36Pair(const wchar_t* decimal, wchar_t* output, DWORD capacity) noexcept;

}  // namespace zorsc::common

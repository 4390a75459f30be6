#pragma once

// The items of the printer database that this library reads for itself.

#include <windows.h>

namespace zorsc::common {

// Numbers.
inline constexpr WORD kDatabaseVersionItem = 5;
inline constexpr WORD kMinimumModuleVersionItem = 6;
inline constexpr WORD kDllOnlyModulesItem = 157;
inline constexpr WORD kDriverFolderLayoutItem = 336;

// Names.
inline constexpr WORD kPrinterDataNameItem = 8;
inline constexpr WORD kHelpFileItem = 16;
inline constexpr WORD kIniFileItem = 29;
inline constexpr WORD kWebManualLibraryItem = 113;
inline constexpr WORD kLanguageModuleItem = 149;
inline constexpr WORD kOtherLanguageModuleItem = 150;

// Pairs of numbers.
inline constexpr WORD kErrorCodePairsItem = 132;

// Passed on to the web-manual library unread.
inline constexpr WORD kWebManualFirstItem = 155;
inline constexpr WORD kWebManualSecondItem = 2;

}  // namespace zorsc::common

#pragma once

#include <windows.h>

namespace zorsc::common {

inline constexpr DWORD kUnknownItemCount = 0xFFFFFFFF;

// The number of elements in an item of this many bytes, or kUnknownItemCount.
DWORD GetDatabaseItemCount(WORD item, DWORD size) noexcept;
DWORD GetDatabaseItemCountEx(WORD item, DWORD size) noexcept;

// 0 for a code that has no item.
WORD MapCodeToDatabaseItem(WORD code) noexcept;

}  // namespace zorsc::common

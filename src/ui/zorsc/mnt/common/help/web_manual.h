#pragma once

#include <windows.h>

namespace zorsc::common {

// Has the maker's web-manual library, which lies beside `siblingModule`, open the printer's manual in the language of
// `resourceModule`. Gives that library's result, or 0 when it was not reached.
DWORD OpenWebManual(HANDLE printer, HMODULE resourceModule, HMODULE siblingModule, const void* callerValue) noexcept;

}  // namespace zorsc::common

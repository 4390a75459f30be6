#pragma once

#include <windows.h>

#include <optional>

#include "common/bounded_text.h"

namespace zorsc::common {

// The ProductVersion of a file's first translation. `length` receives the capacity that it needs, even if it has not.
BOOL GetProductVersionString(const wchar_t* path, wchar_t* output, DWORD capacity, DWORD* length) noexcept;

// The language of a file's first translation.
std::optional<LANGID> FileLanguage(const Path& file);

}  // namespace zorsc::common

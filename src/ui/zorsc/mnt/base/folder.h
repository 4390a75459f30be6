#pragma once

#include <windows.h>

namespace zorsc {

// Creates a folder unless it exists.
inline bool MakeFolder(const wchar_t* folder, SECURITY_ATTRIBUTES* security = nullptr) noexcept {
    return CreateDirectoryW(folder, security) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace zorsc

#pragma once

#include <windows.h>

#include <optional>

#include "base/unique.h"

namespace zorsc {

struct RegistryKeyTraits : NullIsNone<HKEY> {
    static void Close(HKEY key) noexcept { RegCloseKey(key); }
};
using UniqueKey = Unique<RegistryKeyTraits>;

inline UniqueKey OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM access) noexcept {
    HKEY key = nullptr;
    return RegOpenKeyExW(root, path, 0, access, &key) == ERROR_SUCCESS ? UniqueKey(key) : UniqueKey();
}

// A value of exactly four bytes, whatever its type.
inline std::optional<DWORD> ReadRegistryNumber(HKEY key, const wchar_t* name) noexcept {
    DWORD number = 0;
    DWORD size = sizeof number;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size);
    if (status != ERROR_SUCCESS || size != sizeof number) return std::nullopt;
    return number;
}

inline LSTATUS DeleteRegistryValue(HKEY root, const wchar_t* path, const wchar_t* name) noexcept {
    if (!root || !name) return ERROR_INVALID_PARAMETER;
    UniqueKey key;
    const LSTATUS status = RegOpenKeyExW(root, path, 0, KEY_SET_VALUE, key.put());
    return status == ERROR_SUCCESS ? RegDeleteValueW(key.get(), name) : status;
}

}  // namespace zorsc

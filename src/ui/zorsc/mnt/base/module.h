#pragma once

#include <windows.h>

#include <cwchar>
#include <iterator>

#include "base/unique.h"

namespace zorsc {

struct ModuleTraits : NullIsNone<HMODULE> {
    static void Close(HMODULE module) noexcept { FreeLibrary(module); }
};
using UniqueModule = Unique<ModuleTraits>;

// Windows would otherwise answer a damaged file with a message box, and wait for it to be closed.
inline UniqueModule LoadSilently(const wchar_t* path) noexcept {
    if (!path || !*path) return {};
    DWORD mode = 0;
    const BOOL changed = SetThreadErrorMode(GetThreadErrorMode() | SEM_FAILCRITICALERRORS, &mode);
    UniqueModule module(LoadLibraryW(path));
    if (changed) SetThreadErrorMode(mode, nullptr);
    return module;
}

// From the system folder, and from nowhere else on the search path.
inline UniqueModule LoadSystemLibrary(const wchar_t* fileName) noexcept {
    wchar_t path[2 * MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    path[length] = L'\\';
    return wcsncat_s(path, std::size(path), fileName, _TRUNCATE) == 0 ? LoadSilently(path) : UniqueModule();
}

// Keeps a module loaded for as long as the process lives.
inline bool Pin(const void* addressInModule) noexcept {
    HMODULE pinned = nullptr;
    return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                              static_cast<const wchar_t*>(addressInModule), &pinned);
}

// Takes an entry point by name, as the type of the variable that receives it.
template <typename Function>
bool BindEntryPoint(HMODULE module, const char* name, Function*& entryPoint) noexcept {
    entryPoint = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return entryPoint != nullptr;
}

}  // namespace zorsc

#pragma once

#include <windows.h>

#include "base/unique.h"

namespace zorsc {

struct ModuleTraits : NullIsNone<HMODULE> {
    static void Close(HMODULE module) noexcept { FreeLibrary(module); }
};
using UniqueModule = Unique<ModuleTraits>;

// Takes an entry point by name, as the type of the variable that receives it.
template <typename Function>
bool BindEntryPoint(HMODULE module, const char* name, Function*& entryPoint) noexcept {
    entryPoint = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return entryPoint != nullptr;
}

}  // namespace zorsc

#pragma once

// Exhausted memory must not pass for a missing value, which would send a caller on to its next choice. Inside this
// folder it travels as std::bad_alloc, up to the nearest function that is declared noexcept.

#include <windows.h>

#include <new>

#include "base/read_sized.h"

namespace zorsc::common {

template <typename T>
GlobalPtr<T> AllocGlobalOrThrow(size_t count = 1) {
    GlobalPtr<T> block = AllocGlobal<T>(count);
    if (!block) throw std::bad_alloc();
    return block;
}

// Releases a buffer that one of this folder's functions has handed out. Null is ignored.
void FreeGlobalBuffer(void* buffer) noexcept;

// Terminated copies in global memory; null for a null text and when memory is exhausted.
char* GlobalStrDupA(const char* text) noexcept;
wchar_t* GlobalStrDupW(const wchar_t* text) noexcept;

}  // namespace zorsc::common

#pragma once

#include <windows.h>

#include "base/unique.h"

namespace zorsc {

// Events, mutexes, threads, processes and mappings: their creation fails with null.
struct HandleTraits : NullIsNone<HANDLE> {
    static void Close(HANDLE handle) noexcept { CloseHandle(handle); }
};
using UniqueHandle = Unique<HandleTraits>;

// Files, pipes and devices: their creation fails with INVALID_HANDLE_VALUE.
struct FileTraits : HandleTraits {
    static HANDLE None() noexcept { return INVALID_HANDLE_VALUE; }
};
using UniqueFile = Unique<FileTraits>;

struct FindTraits : FileTraits {
    static void Close(HANDLE search) noexcept { FindClose(search); }
};
using UniqueFind = Unique<FindTraits>;

template <typename T>
struct ViewTraits : NullIsNone<T*> {
    static void Close(T* view) noexcept { UnmapViewOfFile(view); }
};
template <typename T>
using UniqueView = Unique<ViewTraits<T>>;

inline UniqueHandle CreateManualResetEvent(bool signalled = false) noexcept {
    return UniqueHandle(CreateEventW(nullptr, TRUE, signalled, nullptr));
}

}  // namespace zorsc

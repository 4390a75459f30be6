#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "base/unique.h"

namespace zorsc {

struct GlobalDeleter {
    void operator()(void* block) const noexcept {
        const KeepLastError keep;
        GlobalFree(block);
    }
};

// Fixed global memory: the kind of buffer that changes owner between the library's layers.
template <typename T>
using GlobalPtr = std::unique_ptr<T, GlobalDeleter>;

// The same, to receive a buffer that a function hands out through an argument.
template <typename T>
struct GlobalTraits : NullIsNone<T*> {
    static void Close(T* block) noexcept { GlobalFree(block); }
};
template <typename T>
using UniqueGlobal = Unique<GlobalTraits<T>>;

// Zero-filled room for `count` elements; null for a count of 0 and when memory is exhausted.
template <typename T>
GlobalPtr<T> AllocGlobal(size_t count = 1) noexcept {
    static_assert(std::is_trivially_destructible_v<T>);
    if (count == 0 || count > SIZE_MAX / sizeof(T)) return nullptr;
    return GlobalPtr<T>(static_cast<T*>(GlobalAlloc(GPTR, count * sizeof(T))));
}

// A copy of exactly these bytes; null when there are none.
inline GlobalPtr<BYTE> CopyBytesToGlobal(std::span<const BYTE> bytes) noexcept {
    GlobalPtr<BYTE> copy = AllocGlobal<BYTE>(bytes.size());
    if (copy) std::ranges::copy(bytes, copy.get());
    return copy;
}

// A copy with a terminating NUL.
template <typename Char>
GlobalPtr<Char> CopyTextToGlobal(std::basic_string_view<Char> text) noexcept {
    GlobalPtr<Char> copy = AllocGlobal<Char>(text.size() + 1);
    if (copy) std::ranges::copy(text, copy.get());
    return copy;
}

}  // namespace zorsc

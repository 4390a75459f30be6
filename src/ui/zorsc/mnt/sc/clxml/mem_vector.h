#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "sc/clxml/memory.h"

namespace zorsc::clxml {

template <typename T>
struct MemAllocator {
    using value_type = T;

    MemAllocator() = default;
    template <typename Other>
    MemAllocator(const MemAllocator<Other>&) noexcept {}

    T* allocate(size_t count) {
        void* block = count <= SIZE_MAX / sizeof(T) ? MemAlloc(count * sizeof(T)) : nullptr;
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, size_t) noexcept { MemFree(block); }

    bool operator==(const MemAllocator&) const = default;
};

// A vector whose memory comes from MemAlloc, like all of the engine's.
template <typename T>
using MemVector = std::vector<T, MemAllocator<T>>;

}  // namespace zorsc::clxml

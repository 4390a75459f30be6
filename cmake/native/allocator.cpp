// Stands in for sc/clxml/allocator.cpp where there is no global memory.

#include <cstdlib>

#include "sc/clxml/memory.h"

namespace zorsc::clxml {

void* MemAlloc(size_t size) noexcept {
    return size == 0 ? nullptr : std::calloc(1, size);
}

void MemFree(void* block) noexcept {
    std::free(block);
}

}  // namespace zorsc::clxml

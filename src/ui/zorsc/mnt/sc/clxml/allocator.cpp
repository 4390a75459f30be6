// The only file of this folder that knows Windows; the native build for fuzzing and timing has another in its place.

#include "base/global_memory.h"
#include "sc/clxml/memory.h"

namespace zorsc::clxml {

void* MemAlloc(size_t size) noexcept {
    return AllocGlobal<BYTE>(size).release();
}

void MemFree(void* block) noexcept {
    if (block) GlobalDeleter()(block);
}

}  // namespace zorsc::clxml

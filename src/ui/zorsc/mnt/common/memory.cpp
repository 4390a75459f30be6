/*
 * Hands global memory across a plain pointer interface: release() gives each copy to the caller,
 * who frees it with FreeGlobalBuffer.
 */
#include "common/memory.h"

namespace zorsc::common {

void FreeGlobalBuffer(void* buffer) noexcept {
    if (buffer) GlobalDeleter()(buffer);
}

char* GlobalStrDupA(const char* text) noexcept {
    return text ? CopyTextToGlobal<char>(text).release() : nullptr;
}

wchar_t* GlobalStrDupW(const wchar_t* text) noexcept {
    return text ? CopyTextToGlobal<wchar_t>(text).release() : nullptr;
}

}  // namespace zorsc::common

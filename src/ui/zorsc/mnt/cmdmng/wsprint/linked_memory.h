#pragma once

// Allocation in linked memory, which fails like operator new. Everything of one document hangs directly on one owner,
// so that freeing it never recurses.

#include <memory>
#include <new>
#include <string_view>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

// Zero-filled. Without an owner the block is the caller's.
template <typename T>
T* NewLinked(void* owner, size_t count = 1) {
    auto* block = static_cast<T*>(WSDAllocateLinkedMemory(owner, count * sizeof(T)));
    if (!block) throw std::bad_alloc();
    std::uninitialized_value_construct_n(block, count);
    return block;
}

inline wchar_t* NewLinkedText(void* owner, std::wstring_view text) {
    auto* copy = NewLinked<wchar_t>(owner, text.size() + 1);
    text.copy(copy, text.size());
    return copy;
}

inline WSDXML_NAME* NewLinkedName(void* owner, WSDXML_NAMESPACE* space, std::wstring_view localName) {
    auto* name = NewLinked<WSDXML_NAME>(owner);
    *name = {space, NewLinkedText(owner, localName)};
    return name;
}

}  // namespace zorsc::wsprint

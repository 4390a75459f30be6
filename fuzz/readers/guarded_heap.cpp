#include "fuzz/readers/guarded_heap.h"

#include <objbase.h>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "cmdmng/wsprint/printer_service.h"
#include "fuzz/require.h"

namespace fuzz {
namespace {

constexpr size_t kPageSize = 4096;
constexpr size_t kMaxBlockSize = size_t{256} * 1024 * 1024;
constexpr uint64_t kLiveMark = 0x4C49'5645'4C49'5645;
constexpr BYTE kFreshByte = 0xCD;
constexpr BYTE kFreedByte = 0xDD;

// Stands before each block, and so is not aligned.
struct [[gnu::packed]] Header {
    size_t size;
    void* firstChild;  // Of linked memory, which is freed with its parent.
    void* nextSibling;
    uint64_t mark;
};

Header& HeaderOf(void* block) {
    return static_cast<Header*>(block)[-1];
}

// A slot is a power of two of bytes and a guard page. Mapping one is slow, so it is used again. While it is free, its
// first bytes link it to the next free one of its size.
struct FreeSlot {
    FreeSlot* next;
};

FreeSlot* g_freeSlots[std::numeric_limits<size_t>::digits];
size_t g_liveBlocks = 0;

size_t SlotSizeFor(size_t size) {
    return std::bit_ceil(std::max(sizeof(FreeSlot) + sizeof(Header) + size, kPageSize));
}

FreeSlot*& FreeSlotsOf(size_t slotSize) {
    return g_freeSlots[std::countr_zero(slotSize)];
}

// Linux allows a process mappings for some 20,000 slots, which is what bounds the size of the inputs.
void* TakeSlot(size_t slotSize) {
    if (FreeSlot*& first = FreeSlotsOf(slotSize)) return std::exchange(first, first->next);
    void* reserved = VirtualAlloc(nullptr, slotSize + kPageSize, MEM_RESERVE, PAGE_NOACCESS);
    Require(reserved && VirtualAlloc(reserved, slotSize, MEM_COMMIT, PAGE_READWRITE), "there is room for another slot");
    return reserved;
}

// A type's size is a multiple of its alignment, so a block that ends at a page is aligned for what it holds.
void* Allocate(size_t size, BYTE filling = kFreshByte) {
    Require(size <= kMaxBlockSize, "a small input asks for no huge block");
    const size_t slotSize = SlotSizeFor(size);
    BYTE* block = static_cast<BYTE*>(TakeSlot(slotSize)) + slotSize - size;
    HeaderOf(block) = {size, nullptr, nullptr, kLiveMark};
    ++g_liveBlocks;
    return std::memset(block, filling, size);
}

void Free(void* block) {
    if (!block) return;
    Header& header = HeaderOf(block);
    Require(header.mark == kLiveMark, "a block is freed once, and nothing is written before it");
    header.mark = 0;
    --g_liveBlocks;
    std::memset(block, kFreedByte, header.size);

    const size_t slotSize = SlotSizeFor(header.size);
    auto* slot = reinterpret_cast<FreeSlot*>(static_cast<BYTE*>(block) + header.size - slotSize);
    slot->next = std::exchange(FreeSlotsOf(slotSize), slot);
}

void Attach(void* parent, void* child) {
    if (!parent) return;
    HeaderOf(child).nextSibling = HeaderOf(parent).firstChild;
    HeaderOf(parent).firstChild = child;
}

void* AllocateLinked(void* parent, size_t size) {
    void* block = Allocate(size);
    Attach(parent, block);
    return block;
}

void FreeLinked(void* block) {
    for (void* child = HeaderOf(block).firstChild; child;) {
        void* next = HeaderOf(child).nextSibling;
        FreeLinked(std::exchange(child, next));
    }
    Free(block);
}

}  // namespace

sim::Hooks GuardSystemAllocators() {
    return {
        SIM_HOOK(GlobalAlloc,
                 [](UINT flags, size_t size) { return Allocate(size, flags & GMEM_ZEROINIT ? 0 : kFreshByte); }),
        SIM_HOOK(GlobalFree, [](void* block) { return Free(block), nullptr; }),
        SIM_HOOK(CoTaskMemAlloc, [](size_t size) { return Allocate(size); }),
        SIM_HOOK(CoTaskMemFree, &Free),
        SIM_HOOK(WSDAllocateLinkedMemory, &AllocateLinked),
        SIM_HOOK(WSDAttachLinkedMemory, &Attach),
        SIM_HOOK(WSDFreeLinkedMemory, &FreeLinked),
    };
}

size_t LiveBlocks() {
    return g_liveBlocks;
}

}  // namespace fuzz

// The runtime's array and nothrow forms call these.

void* operator new(size_t size) {
    return fuzz::Allocate(size);
}

void operator delete(void* block) noexcept {
    fuzz::Free(block);
}

void operator delete(void* block, size_t) noexcept {
    fuzz::Free(block);
}

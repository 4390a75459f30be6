/*
 * Patches malloc, free, GlobalAlloc and GlobalFree in the library's modules and keeps a ledger of
 * the blocks taken and returned. Allocations go through Take, which can refuse one, and releases
 * through Forget. The ledger, shared by all threads under g_lock, exists only while a HeapWatch
 * does; without it the calls just pass through. The lock is not recursive, so nothing done under
 * it may come back to a watched call, which is why the ledger has a memory resource of its own.
 */
#include "sim/heap_watch.h"

#include <algorithm>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <unordered_map>

#include "base/module.h"

namespace sim {
namespace {

// The ledger's own memory must not come through the calls that it watches.
class ProcessHeap : public std::pmr::memory_resource {
    void* do_allocate(size_t size, size_t) override { return HeapAlloc(GetProcessHeap(), 0, size); }
    void do_deallocate(void* block, size_t, size_t) override { HeapFree(GetProcessHeap(), 0, block); }
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
} g_processHeap;

struct Ledger {
    std::pmr::unordered_map<void*, size_t> live{&g_processHeap};
    size_t allocations = 0;
    size_t liveBytes = 0;
    size_t peakBytes = 0;
    // The number of the allocation to refuse, counted from 0. Empty matches none.
    std::optional<size_t> failing;
};

std::optional<Ledger> g_ledger;
SRWLOCK g_lock = SRWLOCK_INIT;

struct Locked {
    Locked() { AcquireSRWLockExclusive(&g_lock); }
    ~Locked() { ReleaseSRWLockExclusive(&g_lock); }
};

decltype(&malloc) g_malloc;
decltype(&free) g_free;
decltype(&GlobalAlloc) g_globalAlloc;
decltype(&GlobalFree) g_globalFree;

template <typename Allocate>
void* Take(size_t size, Allocate allocate) {
    const Locked locked;
    if (!g_ledger) return allocate();
    // The refused allocation is counted too, so the one after it goes through again.
    if (g_ledger->allocations++ == g_ledger->failing) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    void* block = allocate();
    if (!block) return nullptr;
    g_ledger->live[block] = size;
    g_ledger->liveBytes += size;
    g_ledger->peakBytes = std::max(g_ledger->peakBytes, g_ledger->liveBytes);
    return block;
}

void Forget(void* block) {
    const Locked locked;
    if (!g_ledger) return;
    // Null, and blocks that were never recorded, such as those taken before the watch, yield an
    // empty node and change nothing.
    if (const auto entry = g_ledger->live.extract(block)) g_ledger->liveBytes -= entry.mapped();
}

// The C++ runtime also calls malloc for itself, and aborts when that fails. Every module has its own copy of operator
// new, which is told from the rest by beginning with the same instructions as ours.
bool IsInOperatorNew(void* address) {
    constexpr size_t kPrologueSize = 20;

    DWORD64 base = 0;
    const RUNTIME_FUNCTION* function = RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(address), &base, nullptr);
    if (!function) return false;
    const auto* ours = reinterpret_cast<void*>(static_cast<void* (*)(size_t)>(&operator new));
    return std::memcmp(reinterpret_cast<void*>(base + function->BeginAddress), ours, kPrologueSize) == 0;
}

void* WatchedMalloc(size_t size) {
    // The return address lies in the caller of malloc, which shows whether operator new is asking.
    if (!IsInOperatorNew(__builtin_return_address(0))) return g_malloc(size);
    return Take(size, [&] { return g_malloc(size); });
}

void WatchedFree(void* block) {
    // Must come before the release: once freed, the address could go to another thread, whose new
    // entry would then be removed here.
    Forget(block);
    g_free(block);
}

HGLOBAL WatchedGlobalAlloc(UINT flags, SIZE_T size) {
    return Take(size, [&] { return g_globalAlloc(flags, size); });
}

HGLOBAL WatchedGlobalFree(HGLOBAL block) {
    Forget(block);
    return g_globalFree(block);
}

}  // namespace

HeapWatch::HeapWatch() {
    const auto watch = [&](const wchar_t* library, const char* name, auto& real, auto* watched) {
        // The real function has to be known before the first patch, since a watched call may come
        // at once.
        zorsc::BindEntryPoint(GetModuleHandleW(library), name, real);
        for (HMODULE module : ModulesWithin(Reach::Library)) {
            m_patches.emplace_back(module, name, reinterpret_cast<void*>(watched));
        }
    };
    watch(L"msvcrt.dll", "malloc", g_malloc, WatchedMalloc);
    watch(L"msvcrt.dll", "free", g_free, WatchedFree);
    watch(L"kernel32.dll", "GlobalAlloc", g_globalAlloc, WatchedGlobalAlloc);
    watch(L"kernel32.dll", "GlobalFree", g_globalFree, WatchedGlobalFree);

    const Locked locked;
    // Comes last, so that the memory taken for the patches themselves is not counted.
    g_ledger.emplace();
}

HeapWatch::~HeapWatch() {
    const Locked locked;
    // The patches are members and go after this body; until then watched calls find no ledger and
    // pass through.
    g_ledger.reset();
}

void HeapWatch::FailAfter(size_t skip) {
    const Locked locked;
    // After 10 allocations a skip of 2 gives 12: the 11th and 12th succeed and the 13th, number
    // 12, fails. HasFailed is true once the count is 13.
    g_ledger->failing = g_ledger->allocations + skip;
}

bool HeapWatch::HasFailed() const {
    const Locked locked;
    return g_ledger->failing && g_ledger->allocations > *g_ledger->failing;
}

size_t HeapWatch::Allocations() const {
    const Locked locked;
    return g_ledger->allocations;
}

size_t HeapWatch::LiveBlocks() const {
    const Locked locked;
    return g_ledger->live.size();
}

size_t HeapWatch::PeakBytes() const {
    const Locked locked;
    return g_ledger->peakBytes;
}

}  // namespace sim

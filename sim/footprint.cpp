/*
 * Counts the threads, open handles and busy heap bytes of the current process, so that two moments
 * can be compared.
 */
#include "sim/footprint.h"

#include <windows.h>

#include <tlhelp32.h>

#include <span>

#include "base/handle.h"
#include "sim/clock.h"

namespace sim {
namespace {

ptrdiff_t CountThreads() {
    const zorsc::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    ptrdiff_t count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &thread); more; more = Thread32Next(snapshot.get(), &thread)) {
        // The snapshot holds the threads of every process in the system, hence the comparison of
        // owners.
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    return count;
}

// Wine does not answer GetProcessHandleCount. Handles are small multiples of four, and the lowest free one is reused.
ptrdiff_t CountHandles() {
    constexpr uintptr_t kStep = 4;
    constexpr uintptr_t kLongestGap = 1024;

    ptrdiff_t count = 0;
    // Stops when 1024 has gone by without a handle: if the last one is 400, it tries up to 1424.
    for (uintptr_t value = kStep, last = 0; value - last <= kLongestGap; value += kStep) {
        DWORD flags = 0;
        if (!GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) continue;
        ++count;
        last = value;
    }
    return count;
}

ptrdiff_t CountHeapBytes() {
    constexpr DWORD kMaxHeaps = 64;

    HANDLE heaps[kMaxHeaps];
    ptrdiff_t bytes = 0;
    for (HANDLE heap : std::span(heaps, GetProcessHeaps(kMaxHeaps, heaps))) {
        // Keeps other threads from changing the heap in the middle of the walk.
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry = {}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return bytes;
}

}  // namespace

Footprint Footprint::Now() {
    return {CountThreads(), CountHandles(), CountHeapBytes()};
}

Footprint Footprint::OnceSettledTo(const Footprint& before) {
    constexpr int kMaxLooks = 200;
    constexpr DWORD kPauseMs = 50;

    // At most 200 pauses of 50 ms, or about 10 seconds. Only threads are waited for; handles and
    // heap bytes are counted once, afterwards.
    for (int look = 0; look < kMaxLooks && CountThreads() > before.threads; ++look) Pause(kPauseMs);
    return Now();
}

}  // namespace sim

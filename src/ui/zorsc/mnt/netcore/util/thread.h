#pragma once

#include <windows.h>

#include <process.h>

#include "base/handle.h"

namespace zorsc::netcore {

// Wakes one wait and is reset by it, so that no signal can fall between a test and a reset.
inline UniqueHandle CreateAutoResetEvent() noexcept {
    return UniqueHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

inline UniqueHandle CreateSuspendedThread(unsigned (*entry)(void*), void* argument) noexcept {
    const uintptr_t thread = _beginthreadex(nullptr, 0, entry, argument, CREATE_SUSPENDED, nullptr);
    return UniqueHandle(reinterpret_cast<HANDLE>(thread));  // NOLINT(performance-no-int-to-ptr)
}

// Lets a thread that was created suspended begin, and gives ResumeThread's result. One that cannot begin is ended and
// its owner emptied; that is safe, since it has run no code.
inline DWORD BeginThread(UniqueHandle& thread) noexcept {
    const DWORD suspensions = ResumeThread(thread.get());
    if (suspensions == MAXDWORD) {
        const KeepLastError keep;
        TerminateThread(thread.get(), 0);
        thread.reset();
    }
    return suspensions;
}

inline void Await(const UniqueHandle& object) noexcept {
    WaitForSingleObject(object.get(), INFINITE);
}

}  // namespace zorsc::netcore

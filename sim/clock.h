#pragma once

#include <windows.h>

#include <atomic>

#include "sim/hook.h"

namespace sim {

// Lets the library's time pass without waiting for it: Sleep returns at once and moves the tick count and the system
// time on instead. Real time goes on passing too. Waits on kernel objects and sockets are not affected.
class Clock {
public:
    Clock();

    void Advance(DWORD milliseconds) { m_skipped += milliseconds; }

    // The milliseconds that the library has asked to sleep.
    ULONGLONG Slept() const { return m_slept; }

    // The milliseconds that were slept or advanced.
    ULONGLONG Skipped() const { return m_skipped; }

private:
    std::atomic<ULONGLONG> m_slept = 0;
    std::atomic<ULONGLONG> m_skipped = 0;
    Hooks m_hooks;
};

// A real pause for the simulator's own threads, which no Clock shortens.
void Pause(DWORD milliseconds);

}  // namespace sim

#pragma once

#include <windows.h>

#include <atomic>

#include "sim/hook.h"

namespace sim {

// Lets the library's time pass without waiting for it: Sleep returns at once and moves the tick count and the system
// time on instead. Real time goes on passing too, unless it is stopped. Waits on kernel objects and sockets are not
// affected.
class Clock {
public:
    Clock();

    void Advance(DWORD milliseconds) { m_skipped += milliseconds; }

    // From now on only Sleep and Advance move the library's clocks, so that no verdict hangs on how fast the machine
    // runs. Only for a test in which every wait of the library that is not the printer's doing returns at once, or is
    // itself turned into an Advance.
    void StopRealTime();

    // The milliseconds that the library has asked to sleep.
    ULONGLONG Slept() const { return m_slept; }

    // The milliseconds that were slept or advanced.
    ULONGLONG Skipped() const { return m_skipped; }

private:
    std::atomic<ULONGLONG> m_slept = 0;
    std::atomic<ULONGLONG> m_skipped = 0;
    // The first real reading of each clock since real time was stopped; 0 until then.
    struct Stopped {
        std::atomic<ULONGLONG> tickCount = 0;
        std::atomic<ULONGLONG> tickCount64 = 0;
        std::atomic<ULONGLONG> fileTime = 0;
    };

    std::atomic<bool> m_realTimeStopped = false;
    Stopped m_stopped;
    Hooks m_hooks;
};

// A real pause for the simulator's own threads, which no Clock shortens.
void Pause(DWORD milliseconds);

}  // namespace sim

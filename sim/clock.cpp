#include "sim/clock.h"

#include <bit>

namespace sim {
namespace {

constexpr ULONGLONG kFileTimeUnitsPerMillisecond = 10'000;

// The first of the readings made since real time was stopped, which `stopped` keeps.
ULONGLONG Held(std::atomic<ULONGLONG>& stopped, ULONGLONG reading) {
    ULONGLONG none = 0;
    return stopped.compare_exchange_strong(none, reading) ? reading : none;
}

}  // namespace

Clock::Clock() {
    // Each clock reads on from its own reading at the stop; the library never compares two of them.
    const auto read = [this](std::atomic<ULONGLONG>& stopped, ULONGLONG reading) {
        return m_realTimeStopped ? Held(stopped, reading) : reading;
    };
    m_hooks = {
        SIM_HOOK(Sleep,
                 [this](DWORD milliseconds) {
                     m_slept += milliseconds;
                     Advance(milliseconds);
                     SwitchToThread();
                 }),
        SIM_WRAP(GetTickCount,
                 [=, this](auto next) { return static_cast<DWORD>(read(m_stopped.tickCount, next()) + m_skipped); }),
        SIM_WRAP(GetTickCount64, [=, this](auto next) { return read(m_stopped.tickCount64, next()) + m_skipped; }),
        SIM_WRAP(GetSystemTimeAsFileTime,
                 [=, this](auto next, FILETIME* time) {
                     next(time);
                     const ULONGLONG now = read(m_stopped.fileTime, std::bit_cast<ULONGLONG>(*time));
                     *time = std::bit_cast<FILETIME>(now + m_skipped * kFileTimeUnitsPerMillisecond);
                 }),
    };
}

void Clock::StopRealTime() {
    m_realTimeStopped = true;
}

void Pause(DWORD milliseconds) {
    SleepEx(milliseconds, FALSE);
}

}  // namespace sim

#include "sim/clock.h"

#include <bit>

namespace sim {

Clock::Clock() {
    constexpr ULONGLONG kFileTimeUnitsPerMillisecond = 10'000;

    m_hooks = {
        SIM_HOOK(Sleep,
                 [this](DWORD milliseconds) {
                     m_slept += milliseconds;
                     Advance(milliseconds);
                     SwitchToThread();
                 }),
        SIM_WRAP(GetTickCount, [this](auto next) { return static_cast<DWORD>(next() + m_skipped); }),
        SIM_WRAP(GetTickCount64, [this](auto next) { return next() + m_skipped; }),
        SIM_WRAP(GetSystemTimeAsFileTime,
                 [this](auto next, FILETIME* time) {
                     next(time);
                     const auto now = std::bit_cast<ULONGLONG>(*time);
                     *time = std::bit_cast<FILETIME>(now + m_skipped * kFileTimeUnitsPerMillisecond);
                 }),
    };
}

void Pause(DWORD milliseconds) {
    SleepEx(milliseconds, FALSE);
}

}  // namespace sim

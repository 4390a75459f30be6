#pragma once

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zorsc::sc {

inline constexpr uint64_t kStatusTimeoutMs = 15'000;
inline constexpr uint64_t kDefaultTimeoutMs = 120'000;

// The system time (UTC) in milliseconds.
inline uint64_t GetTickMs() {
    constexpr uint64_t kFileTimeUnitsPerMs = 10'000;

    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return std::bit_cast<uint64_t>(now) / kFileTimeUnitsPerMs;
}

class Deadline {
public:
    // A time-out of 0 means the default; one too long to add means never.
    static Deadline After(uint64_t timeoutMs) {
        const uint64_t now = GetTickMs();
        Deadline deadline;
        deadline.m_time = now + std::min(timeoutMs ? timeoutMs : kDefaultTimeoutMs, UINT64_MAX - now);
        return deadline;
    }

    bool IsSet() const { return m_time != UINT64_MAX; }
    bool HasPassed() const { return GetTickMs() >= m_time; }

    // Until it has passed, or `laterMs` after that: 0 once that has come; UINT64_MAX for never.
    uint64_t RemainingMs(uint64_t laterMs = 0) const {
        if (m_time == UINT64_MAX) return UINT64_MAX;
        const uint64_t end = m_time + std::min(laterMs, UINT64_MAX - 1 - m_time);
        const uint64_t now = GetTickMs();
        return now < end ? end - now : 0;
    }

private:
    uint64_t m_time = UINT64_MAX;
};

// A pause before the printer is asked again, cut at the deadline, after which it is not asked again.
inline void PauseWithin(const Deadline& deadline, DWORD milliseconds) {
    Sleep(static_cast<DWORD>(std::min<uint64_t>(milliseconds, deadline.RemainingMs())));
}

}  // namespace zorsc::sc

#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "cmdmng/requestcontainer.h"

namespace zorsc::cmdmng {

// The end of one exchange's waits: the earlier of its request's time-out and deadline, from the moment that the
// controller takes it, on the tick count. Where neither is set there is no bound.
class ExchangeDeadline {
public:
    ExchangeDeadline() noexcept = default;
    explicit ExchangeDeadline(const CRequestContainer& request) noexcept
        : m_start(GetTickCount()), m_limitMs(Earlier(request.GetTimeout(), request.GetDeadline())) {}

    bool IsSet() const noexcept { return m_limitMs != 0; }
    bool HasPassed() const noexcept { return IsSet() && Elapsed() >= m_limitMs; }

    // INFINITE when there is no bound; 0 once it has passed, or `laterMs` after that.
    DWORD RemainingMs(DWORD laterMs = 0) const noexcept {
        if (!IsSet()) return INFINITE;
        const uint64_t end = uint64_t{m_limitMs} + laterMs;
        return static_cast<DWORD>(std::min<uint64_t>(end - std::min<uint64_t>(Elapsed(), end), INFINITE));
    }

private:
    // Of two bounds, where 0 is none.
    static DWORD Earlier(DWORD first, DWORD second) noexcept {
        return first == 0 || second == 0 ? std::max(first, second) : std::min(first, second);
    }

    // Unsigned, so that it is right across the wrap of the tick count.
    DWORD Elapsed() const noexcept { return GetTickCount() - m_start; }

    DWORD m_start = 0;
    DWORD m_limitMs = 0;
};

}  // namespace zorsc::cmdmng

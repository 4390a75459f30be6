#pragma once

#include <windows.h>

#include <algorithm>

#include "cmdmng/requestcontainer.h"

namespace zorsc::cmdmng {

// The end of one exchange: the time-out that its request carries, from the moment that the controller takes it, on
// the tick count. A time-out of 0 sets no bound.
class ExchangeDeadline {
public:
    ExchangeDeadline() noexcept = default;
    explicit ExchangeDeadline(const CRequestContainer& request) noexcept
        : m_start(GetTickCount()), m_timeoutMs(request.GetTimeout()) {}

    bool IsSet() const noexcept { return m_timeoutMs != 0; }
    bool HasPassed() const noexcept { return IsSet() && Elapsed() >= m_timeoutMs; }

    // INFINITE when there is no bound; 0 once it has passed.
    DWORD RemainingMs() const noexcept {
        if (!IsSet()) return INFINITE;
        return m_timeoutMs - std::min(Elapsed(), m_timeoutMs);
    }

private:
    // Unsigned, so that it is right across the wrap of the tick count.
    DWORD Elapsed() const noexcept { return GetTickCount() - m_start; }

    DWORD m_start = 0;
    DWORD m_timeoutMs = 0;
};

}  // namespace zorsc::cmdmng

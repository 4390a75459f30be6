#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorsc {

// The moment by which a call must be over, on the tick count, which no change of the clock moves. Waits are cut to
// it, so that a peer that sends a byte now and then cannot make a call outlast its time-out.
class Deadline {
public:
    explicit Deadline(DWORD milliseconds) noexcept : m_end(GetTickCount64() + milliseconds) {}

    // In milliseconds; 0 once it has passed.
    DWORD Remaining() const noexcept {
        const ULONGLONG now = GetTickCount64();
        return now < m_end ? static_cast<DWORD>(m_end - now) : 0;
    }

    // What the deadline leaves of a wait of `timeout` ms; nothing once it has passed.
    std::optional<uint32_t> Limit(uint32_t timeout) const noexcept {
        const DWORD remaining = Remaining();
        if (remaining == 0) return std::nullopt;
        return std::min<uint32_t>(timeout, remaining);
    }

private:
    ULONGLONG m_end;
};

}  // namespace zorsc

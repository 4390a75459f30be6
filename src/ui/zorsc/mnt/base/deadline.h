#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorsc {

// A moment on the tick count, which no change of the clock moves. The waits that it bounds are cut to what remains.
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

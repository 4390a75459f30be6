#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorsc::netcore {

// The moment by which one call must be over. A wait is cut to it, so that a peer that sends a byte now and then
// cannot make a call last longer than its time-out. It is measured on the tick count, which no clock change moves.
class Deadline {
public:
    static Deadline After(uint32_t milliseconds) noexcept { return Deadline(GetTickCount64() + milliseconds); }

    // What the deadline leaves of a wait of `timeout` ms; nothing once it has passed.
    std::optional<uint32_t> Limit(uint32_t timeout) const noexcept {
        const uint64_t now = GetTickCount64();
        if (now >= m_time) return std::nullopt;
        return static_cast<uint32_t>(std::min<uint64_t>(timeout, m_time - now));
    }

private:
    explicit Deadline(uint64_t time) noexcept : m_time(time) {}

    uint64_t m_time;
};

}  // namespace zorsc::netcore

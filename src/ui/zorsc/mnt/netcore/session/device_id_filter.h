#pragma once

#include <algorithm>
#include <cstdint>

namespace zorsc::netcore {

// Removes the two length bytes that precede an IEEE 1284 device ID, wherever the receives cut the body.
class DeviceIdFilter {
public:
    // The next body is, or is not, a device ID.
    void Expect(bool deviceId) noexcept { m_pending = deviceId ? kLengthSize : 0; }

    // Filters the next `count` bytes of the body in place, and gives how many are left. There must be room for one.
    uint32_t Apply(uint8_t* bytes, uint32_t count, bool isEnd) noexcept {
        if (m_pending == 0) return count;
        if (m_pending == kLengthSize && count > 0) m_firstByte = bytes[0];

        const uint32_t dropped = std::min(m_pending, count);
        std::shift_left(bytes, bytes + count, dropped);
        m_pending -= dropped;
        if (!isEnd || m_pending != 1) return count - dropped;

        // A body of one byte has no length field.
        bytes[0] = m_firstByte;
        return 1;
    }

private:
    static constexpr uint32_t kLengthSize = 2;

    uint32_t m_pending = 0;
    uint8_t m_firstByte = 0;
};

}  // namespace zorsc::netcore

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "netcore/util/wide_string.h"

namespace zorsc::netcore {

// Bytes in use, and behind them the rest of the capacity. The constructors throw when memory is exhausted; the other
// operations then give false and change nothing.
class CByteBuffer {
public:
    static constexpr uint32_t kResetCapacity = 256;
    static constexpr uint32_t kNotFound = UINT32_MAX;

    CByteBuffer() noexcept = default;
    explicit CByteBuffer(uint32_t capacity) : m_bytes(capacity) {}
    CByteBuffer(const void* bytes, uint32_t count);

    void Free() noexcept;

    // Each leaves no byte in use and the whole capacity zero.
    bool Allocate(uint32_t capacity) noexcept;
    bool Reset() noexcept { return Allocate(kResetCapacity); }
    bool Clear() noexcept;

    // The capacity grows by exactly `count`.
    bool Append(const void* bytes, uint32_t count) noexcept;
    bool Prepend(const void* bytes, uint32_t count) noexcept;

    // Only within the capacity.
    bool WriteAt(uint32_t offset, const void* bytes, uint32_t count) noexcept;
    bool Compare(uint32_t offset, uint32_t count, const void* bytes, bool& differs) const noexcept;

    // Only within the bytes in use.
    void Remove(uint32_t offset, uint32_t count) noexcept;
    bool Find(uint32_t start, const void* pattern, uint32_t length, uint32_t& position) const noexcept;

    // Null only after Free.
    uint8_t* GetData() noexcept { return m_bytes.empty() && !m_freed ? &m_placeholder : m_bytes.data(); }
    uint32_t GetCapacity() const noexcept { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetSize() const noexcept { return m_size; }
    std::span<const uint8_t> Used() const noexcept { return {m_bytes.data(), m_size}; }

    bool HexDump(CWideString& text) const;

private:
    bool WithinCapacity(uint32_t offset, uint32_t count) const noexcept;

    std::vector<uint8_t> m_bytes;  // As long as the capacity.
    uint32_t m_size = 0;
    uint8_t m_placeholder = 0;
    bool m_freed = false;
};

}  // namespace zorsc::netcore

#include "cmdmng/reply_buffer.h"

#include "base/limits.h"
#include "cmdmng/cmutillib/memory.h"

namespace zorsc::cmdmng {

bool ReplyBuffer::Reserve(size_t count) noexcept {
    constexpr size_t kFirstCapacity = 10'240;

    const size_t needed = m_size + count;
    if (needed <= m_capacity) return true;
    if (needed > kMaxResponseSize) return false;

    const size_t capacity = std::min(std::max({needed, kFirstCapacity, size_t{m_capacity} * 2}), kMaxResponseSize);
    BYTE* data = m_data.release();
    const bool grown = ReAllocBuffer(&data, static_cast<DWORD>(capacity), m_size, &m_capacity);
    m_data.reset(data);
    return grown;
}

bool ReplyBuffer::Append(std::span<const BYTE> piece) noexcept {
    // A printer that trickles would take days to reach the limit on size. This is as long as a command waits.
    constexpr DWORD kMaxDurationMs = 120'000;

    if (GetTickCount() - m_start > kMaxDurationMs || !Reserve(piece.size())) return false;
    std::ranges::copy(piece, m_data.get() + m_size);
    m_size += static_cast<DWORD>(piece.size());
    return true;
}

void ReplyBuffer::HandOut(BYTE** data, DWORD* size) noexcept {
    *data = m_data.release();
    *size = std::exchange(m_size, 0);
    m_capacity = 0;
}

}  // namespace zorsc::cmdmng

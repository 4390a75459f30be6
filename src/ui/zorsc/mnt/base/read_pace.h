#pragma once

#include <windows.h>

#include <cstdint>

namespace zorsc {

// Times the reads of one reply, on the tick count. Past its deadline a reply that has begun is read on while it comes
// at the pace of a sound printer: a read after the first that took half a receive time-out or more was kept waiting by
// a printer too slow to finish. The first may take long, since it carries the printer's thinking before the head.
class ReadPace {
public:
    explicit ReadPace(uint64_t receiveTimeoutMs) noexcept : m_slowReadMs(receiveTimeoutMs / kSlowReadShare) {}

    // Before each read.
    void Start() noexcept { m_start = GetTickCount64(); }

    // After a read that brought part of the reply.
    bool KeptWaiting() noexcept {
        const bool slow = m_piecesRead > 0 && GetTickCount64() - m_start >= m_slowReadMs;
        ++m_piecesRead;
        return slow;
    }

private:
    static constexpr uint64_t kSlowReadShare = 2;  // Of the receive time-out.

    uint64_t m_slowReadMs;
    ULONGLONG m_start = 0;
    uint64_t m_piecesRead = 0;
};

}  // namespace zorsc

#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zorsc {

// How long a read of an answer that has begun, its first read having brought part of it, may wait from now. Such an
// answer is read on past its deadline until one receive time-out has passed, and no wait goes beyond that moment: each
// is the receive time-out, cut to what remains until then, and nothing is left once it has come. A read begun before
// the deadline ends by then anyway, so only those begun past it are cut; an answer that is whole by then is taken, and
// one that is not is given up then, whatever the buffers and however its bytes are split.
template <typename AnswerDeadline>
std::optional<uint32_t> ReadOnWaitMs(const AnswerDeadline& deadline, uint32_t receiveTimeoutMs) noexcept {
    const uint64_t left = deadline.RemainingMs(receiveTimeoutMs);
    if (left == 0) return std::nullopt;
    return static_cast<uint32_t>(std::min<uint64_t>(left, receiveTimeoutMs));
}

// Before a read that goes on with such an answer through a library that waits its receive time-out: false once nothing
// is left of the time to read on; otherwise `cut` hands the library a wait that is shorter than that time-out.
template <typename AnswerDeadline, typename Cut>
bool PrepareReadOn(const AnswerDeadline& deadline, uint32_t receiveTimeoutMs, Cut cut) {
    const std::optional<uint32_t> wait = ReadOnWaitMs(deadline, receiveTimeoutMs);
    if (!wait) return false;
    if (*wait < receiveTimeoutMs) cut(*wait);
    return true;
}

}  // namespace zorsc

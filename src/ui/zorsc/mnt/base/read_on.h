#pragma once

#include <cstdint>

namespace zorsc {

// Whether another read may begin of an answer that has begun: its first read brought part of it. Such an answer is
// read on past its deadline until one receive time-out has passed, however it is paced, and then no further read
// begins; so no buffer size and no split of the bytes decides which answers are taken.
template <typename AnswerDeadline>
bool ReadsOn(const AnswerDeadline& deadline, uint64_t receiveTimeoutMs) noexcept {
    return !deadline.HasPassedBy(receiveTimeoutMs);
}

}  // namespace zorsc

#pragma once

#include "zorsc.h"

namespace zorsc::sc {

// The results that stay between the transports, the checker and the send engine.
inline constexpr SCResultCode kBufferFilled = 15;
inline constexpr SCResultCode kNoDataYet = 16;
// A write that the printer dropped unanswered on a connection that it had kept; it may have been carried out.
inline constexpr SCResultCode kDroppedUnanswered = 19;

}  // namespace zorsc::sc

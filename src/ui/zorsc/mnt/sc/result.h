#pragma once

#include "zorsc.h"

namespace zorsc::sc {

// The results that stay between the transports, the checker and the send engine.
inline constexpr SCResultCode kBufferFilled = 15;
inline constexpr SCResultCode kNoDataYet = 16;
// A write that the printer dropped unanswered on a connection that it had kept; it may have been carried out. Only a
// transport's Write gives it, and SCMain::WriteCommand alone takes it, which turns it into SC_ERR_EXCHANGE where the
// command does not go out once more.
inline constexpr SCResultCode kDroppedUnanswered = 19;

}  // namespace zorsc::sc

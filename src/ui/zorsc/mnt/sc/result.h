#pragma once

#include "zorsc.h"

namespace zorsc::sc {

// The two results that stay between the transports, the checker and the send engine.
inline constexpr SCResultCode kBufferFilled = 15;
inline constexpr SCResultCode kNoDataYet = 16;

}  // namespace zorsc::sc

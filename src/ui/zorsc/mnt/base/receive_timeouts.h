#pragma once

#include <cstdint>

namespace zorsc {

// What a network session waits for a reply until it is given a time-out of its own. A USB session of zorzqu3.dll is
// taken to wait alike.
inline constexpr uint32_t kDefaultSessionTimeoutMs = 3000;
inline constexpr uint32_t kSlowPathSessionTimeoutMs = 20'000;  // On "/orvia/qv/command2/port2".

}  // namespace zorsc

#pragma once

#include <cstddef>

namespace zorsc {

// The most that is collected of one response, on every road to a printer.
inline constexpr size_t kMaxResponseSize = size_t{64} * 1024 * 1024;

}  // namespace zorsc

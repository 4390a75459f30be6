#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "It does not hold that %s.\n", what);
    std::abort();
}

inline void RequireInside(uint64_t offset, uint64_t length, uint64_t size) {
    Require(offset <= size && length <= size - offset, "every span lies inside its text");
}

}  // namespace fuzz

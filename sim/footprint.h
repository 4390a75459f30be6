#pragma once

#include <cstddef>

namespace sim {

// What this whole process holds, whoever has taken it.
struct Footprint {
    static Footprint Now();

    // Waits, for some seconds at most, for threads that are ending and for the system's idle workers to go.
    static Footprint OnceSettledTo(const Footprint& before);

    ptrdiff_t threads = 0;
    ptrdiff_t handles = 0;
    ptrdiff_t heapBytes = 0;
};

}  // namespace sim

#pragma once

#include <cstddef>
#include <vector>

#include "sim/import_patch.h"

namespace sim {

// Watches what the library takes through operator new and GlobalAlloc, on every thread, and can refuse one of those
// allocations. Where the library's objects are linked into this program, the program's own allocations count too.
// There is one watch at a time.
class HeapWatch {
public:
    HeapWatch();
    ~HeapWatch();

    // Refuses the allocation that comes after `skip` more of them; only that one.
    void FailAfter(size_t skip);
    bool HasFailed() const;

    size_t Allocations() const;
    size_t LiveBlocks() const;
    size_t PeakBytes() const;

private:
    std::vector<ImportPatch> m_patches;
};

}  // namespace sim

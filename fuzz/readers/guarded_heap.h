#pragma once

// This toolchain has no AddressSanitizer. Instead every block of this program's operator new ends at a page that cannot
// be touched, so that reading or writing beyond it is an access violation. For one thread only.

#include <cstddef>
#include <string_view>
#include <vector>

#include "sim/hook.h"

namespace fuzz {

// Takes global, task and linked memory from the same heap, so that the library's copies of an input are guarded too.
sim::Hooks GuardSystemAllocators();

size_t LiveBlocks();

// Unlike a std::string, this copy has no NUL or spare room between its last byte and the guard page.
class GuardedCopy {
public:
    explicit GuardedCopy(std::string_view bytes) : m_bytes(bytes.begin(), bytes.end()) {}

    std::string_view View() const { return {m_bytes.data(), m_bytes.size()}; }

private:
    std::vector<char> m_bytes;
};

}  // namespace fuzz

#pragma once

#include <cstdint>

namespace zorsc::sc {

// Each block has one option, and clients may leave anything above the lowest byte of its word.
inline bool IsOptionSet(uint64_t options) {
    return static_cast<uint8_t>(options) != 0;
}

}  // namespace zorsc::sc

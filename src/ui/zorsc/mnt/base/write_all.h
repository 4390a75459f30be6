#pragma once

#include <windows.h>

#include <algorithm>
#include <span>

namespace zorsc {

// Calls `write(rest, size, &written)` with what is left until all is out. A call that fails, takes nothing or claims
// more than it was given ends the write with false.
template <typename Byte, typename WriteSome>
bool WriteAll(std::span<const Byte> bytes, WriteSome write) {
    while (!bytes.empty()) {
        const auto size = static_cast<DWORD>(std::min<size_t>(bytes.size(), MAXDWORD));
        DWORD written = 0;
        if (!write(bytes.data(), size, &written) || written == 0 || written > size) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace zorsc

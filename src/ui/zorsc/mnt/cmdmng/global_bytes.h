#pragma once

#include <span>

#include "base/global_memory.h"

namespace zorsc::cmdmng {

// The owner of a global buffer that is handed out together with its size.
struct GlobalBytes {
    std::span<const BYTE> Bytes() const noexcept { return {data.get(), data ? size : 0}; }

    UniqueGlobal<BYTE> data;
    DWORD size = 0;
};

}  // namespace zorsc::cmdmng

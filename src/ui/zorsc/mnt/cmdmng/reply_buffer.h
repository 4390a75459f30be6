#pragma once

#include <windows.h>

#include <span>

#include "base/global_memory.h"

namespace zorsc::cmdmng {

// Collects a reply that arrives in pieces, in time linear in its size.
class ReplyBuffer {
public:
    // Makes room for `count` more bytes. Fails when memory is exhausted, and for a reply that would grow too large.
    bool Reserve(size_t count) noexcept;

    // Fails too for a reply that has been arriving for too long.
    bool Append(std::span<const BYTE> piece) noexcept;

    std::span<const BYTE> Bytes() const noexcept { return {m_data.get(), m_size}; }

    // Gives the global buffer away; null and 0 for an empty reply.
    void HandOut(BYTE** data, DWORD* size) noexcept;

private:
    GlobalPtr<BYTE> m_data;
    DWORD m_size = 0;
    DWORD m_capacity = 0;
    DWORD m_start = GetTickCount();
};

}  // namespace zorsc::cmdmng

#pragma once

#include <windows.h>

#include <algorithm>
#include <new>

#include "base/global_memory.h"

namespace zorsc {

// Asks for the size, allocates, and asks again. `query(buffer, size, &needed)` follows the Win32 convention: while
// the buffer is too small it fails with ERROR_INSUFFICIENT_BUFFER and says what it needs.
//
// Null on failure, with the reason as the thread's last error: ERROR_NOT_ENOUGH_MEMORY when the buffer could not be
// had, ERROR_NO_DATA when there is nothing to read.
template <typename Record, typename Query>
GlobalPtr<Record> ReadSized(Query&& query) {
    // What is asked for can grow between two calls, but is not chased for ever.
    constexpr int kMaxCalls = 4;

    GlobalPtr<BYTE> buffer;
    DWORD size = 0;
    for (int call = 0; call < kMaxCalls; ++call) {
        DWORD needed = 0;
        if (query(buffer.get(), size, &needed)) {
            if (!buffer) SetLastError(ERROR_NO_DATA);
            return GlobalPtr<Record>(reinterpret_cast<Record*>(buffer.release()));
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= size) return nullptr;

        size = needed;
        buffer = AllocGlobal<BYTE>(std::max<size_t>(size, sizeof(Record)));
        if (!buffer) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
    }
    return nullptr;
}

// Passes on a record that ReadSized has just given, or its absence for any other reason than exhausted memory.
template <typename Record>
GlobalPtr<Record> ThrowIfExhausted(GlobalPtr<Record> record) {
    if (!record && GetLastError() == ERROR_NOT_ENOUGH_MEMORY) throw std::bad_alloc();
    return record;
}

}  // namespace zorsc

#pragma once

// What both HTTP proxies need of the network core.

#include "base/unique.h"
#include "cmdmng/exchange_deadline.h"
#include "cmdmng/reply_buffer.h"
#include "netcore/pu2.h"

namespace zorsc::cmdmng {

using netcore::ZORPU2_HANDLE;

inline constexpr wchar_t kDeviceIdPath[] = L"/orvia/qv/command1/port1";
inline constexpr wchar_t kCommandPath[] = L"/orvia/qv/command2/port1";
inline constexpr wchar_t kResourcePath[] = L"/orvia/qv/command2/port2";

struct Pu2Traits : NullIsNone<ZORPU2_HANDLE> {
    static void Close(ZORPU2_HANDLE handle) noexcept { netcore::pu2Close(handle); }
};
using UniquePu2 = Unique<Pu2Traits>;

inline bool Succeeded(int32_t pu2Result) {
    return pu2Result == netcore::ZORPU2_ERR_SUCCESS;
}

// What the network core waits for a reply on the command paths, since the proxies set no time-out of their own.
inline constexpr DWORD kReceiveTimeoutMs = 3000;

// The reply is always asked for. Past the deadline it is read on while it comes at the pace of a sound printer, for
// one receive time-out at most: a read after the first that took half of that or more was kept waiting by a printer
// too slow to finish, and nothing waits on it again.
inline bool ReadWholeReply(ZORPU2_HANDLE handle, ReplyBuffer& reply, const ExchangeDeadline& deadline) noexcept {
    constexpr uint32_t kReadSize = 10'240;

    bool first = true;
    for (uint32_t more = TRUE; more == TRUE; first = false) {
        BYTE piece[kReadSize];
        uint32_t size = kReadSize;
        const DWORD start = GetTickCount();
        if (!Succeeded(netcore::pu2Read(handle, piece, &size, &more)) || !reply.Append({piece, size})) return false;

        const bool keptWaiting = !first && GetTickCount() - start >= kReceiveTimeoutMs / 2;
        if (more == TRUE && deadline.HasPassed() && (keptWaiting || deadline.HasPassedBy(kReceiveTimeoutMs))) {
            return false;
        }
    }
    return true;
}

}  // namespace zorsc::cmdmng

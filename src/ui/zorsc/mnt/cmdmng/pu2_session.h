#pragma once

// What both HTTP proxies need of the network core.

#include "base/read_pace.h"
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

// The reply is always asked for. Past the deadline it is read on for one receive time-out at most, and only at its
// pace. The proxies set no time-out of their own, so the network core waits its default.
inline bool ReadWholeReply(ZORPU2_HANDLE handle, ReplyBuffer& reply, const ExchangeDeadline& deadline) noexcept {
    constexpr uint32_t kReadSize = 10'240;
    constexpr DWORD kReceiveTimeoutMs = netcore::kDefaultSessionTimeoutMs;

    ReadPace pace(kReceiveTimeoutMs);
    for (uint32_t more = TRUE; more == TRUE;) {
        BYTE piece[kReadSize];
        uint32_t size = kReadSize;
        pace.Start();
        if (!Succeeded(netcore::pu2Read(handle, piece, &size, &more)) || !reply.Append({piece, size})) return false;

        const bool keptWaiting = pace.KeptWaiting();
        if (more == TRUE && deadline.HasPassed() && (keptWaiting || deadline.HasPassedBy(kReceiveTimeoutMs))) {
            return false;
        }
    }
    return true;
}

}  // namespace zorsc::cmdmng

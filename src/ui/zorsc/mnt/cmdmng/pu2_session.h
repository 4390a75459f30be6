#pragma once

// What both HTTP proxies need of the network core.

#include "base/read_on.h"
#include "base/receive_timeouts.h"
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

// The reply is always asked for, and read on past the deadline as PrepareReadOn has it. The proxies set no time-out of
// their own, so the network core waits its default.
inline bool ReadWholeReply(ZORPU2_HANDLE handle, ReplyBuffer& reply, const ExchangeDeadline& deadline) noexcept {
    constexpr uint32_t kReadSize = 10'240;

    for (;;) {
        BYTE piece[kReadSize];
        uint32_t size = kReadSize;
        uint32_t more = FALSE;
        if (!Succeeded(netcore::pu2Read(handle, piece, &size, &more)) || !reply.Append({piece, size})) return false;
        if (more != TRUE) return true;

        const bool goesOn = PrepareReadOn(deadline, kDefaultSessionTimeoutMs,
                                          [&](uint32_t wait) { netcore::pu2SetReadDeadline(handle, wait); });
        if (!goesOn) return false;
    }
}

}  // namespace zorsc::cmdmng

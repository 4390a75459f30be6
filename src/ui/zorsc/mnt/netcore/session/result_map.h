#pragma once

// From the results of the socket and HTTP layers to those of the pu2 interface.

#include "netcore/http/http_response.h"
#include "netcore/pu2.h"
#include "netcore/tcp/socket_result.h"

namespace zorsc::netcore {

inline int32_t MapConnectResult(SocketResult result) noexcept {
    if (!result->IsError()) return ZORPU2_ERR_SUCCESS;
    const bool misused = result->Is(kInvalidOperation) || result->Is(kNotInitialized) || result->Is(kAddressIsInvalid);
    return misused ? ZORPU2_ERR_FATAL : ZORPU2_ERR_FAILED_TO_CONNECT;
}

// For a send or a receive. Each step has its own result for a time-out.
inline int32_t MapTransferResult(SocketResult result, int32_t onTimeout) noexcept {
    if (!result->IsError()) return ZORPU2_ERR_SUCCESS;
    if (result->Is(kTimeout)) return onTimeout;
    const bool broken = result->Is(kConnectionAborted) || result->Is(kConnectionReset);
    return broken ? ZORPU2_ERR_CONNECTION_ABORTED : ZORPU2_ERR_FATAL;
}

// For an HTTP status that the exchange does not take for success.
inline int32_t MapRefusal(uint32_t status) noexcept {
    switch (status) {
        case kHttpConflict: return ZORPU2_ERR_OPERATION_CONFLICTED;
        case kHttpServiceUnavailable: return ZORPU2_ERR_TOO_MATCH_SESSIONS;
        default: return ZORPU2_ERR_INVALID_PARAMETER;
    }
}

}  // namespace zorsc::netcore

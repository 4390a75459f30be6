#pragma once

#include <string_view>

#include "base/deadline.h"
#include "cmdmng/wsprint/replies.h"

namespace zorsc::wsprint {

inline constexpr DWORD kResolveTimeout = 4'000;

// Asks the local networks where the device with this endpoint address is, for kResolveTimeout at most and not beyond
// the call's deadline. Datagrams that do not answer, and matches for other endpoints, are passed over until then.
HRESULT Resolve(std::wstring_view endpoint, const Deadline& call, Urls& device);

}  // namespace zorsc::wsprint

#pragma once

#include <string_view>

#include "cmdmng/wsprint/replies.h"

namespace zorsc::wsprint {

inline constexpr DWORD kResolveTimeout = 4'000;

// Asks the local networks where the device with this endpoint address is. Datagrams that do not answer, and matches
// for other endpoints, are passed over until the deadline.
HRESULT Resolve(std::wstring_view endpoint, Urls& device);

}  // namespace zorsc::wsprint

#pragma once

// The replies to the three requests, read from bytes of any origin. Each must relate to the message `requestId` and
// hold what was asked for; the output is written only then. They throw only std::bad_alloc.

#include <string>
#include <string_view>
#include <vector>

#include "cmdmng/wsprint/printer_service.h"

namespace zorsc::wsprint {

// The first few http URLs that a reply gives, in its order.
using Urls = std::vector<std::wstring>;

// Takes only a match for `endpoint`: some devices answer every Resolve with a match for themselves.
HRESULT ReadResolveMatches(std::string_view bytes, std::wstring_view requestId, std::wstring_view endpoint,
                           Urls& device);
HRESULT ReadMetadata(std::string_view bytes, std::wstring_view requestId, Urls& service);
HRESULT ReadPrinterElements(std::string_view bytes, std::wstring_view requestId,
                            LinkedPtr<GetPrinterElementsResponse>& response);

}  // namespace zorsc::wsprint

#pragma once

#include <string>
#include <string_view>

#include "base/deadline.h"

namespace zorsc::wsprint {

// Refuses blanks and control characters, with which a device's address could add to the request's head.
bool IsHttpUrl(std::wstring_view address) noexcept;

// Posts an envelope straight to the URL's host, and gives the body of a reply with the status 200.
HRESULT PostSoap(std::wstring_view url, std::string_view envelope, const Deadline& deadline, std::string& reply);

}  // namespace zorsc::wsprint

#pragma once

#include <string_view>

namespace zorsc::sc {

// "USB" or "BTH" and a three-digit number up to 127, with or without a colon.
bool IsUsbPortName(std::wstring_view name);
bool IsBthPortName(std::wstring_view name);

// "WSD-" and at least one more character.
bool IsWsdPortName(std::wstring_view name);

}  // namespace zorsc::sc

#include "sc/spooler/port_names.h"

#include <cstdint>

#include "sc/text/guid_string.h"

namespace zorsc::sc {
namespace {

bool IsNumberedPort(std::wstring_view name, std::wstring_view prefix) {
    constexpr size_t kDigits = 3;
    constexpr uint32_t kDigitWeight = 10;
    constexpr uint32_t kMaxPortNumber = 127;

    if (!name.starts_with(prefix)) return false;
    name.remove_prefix(prefix.size());
    if (name.size() < kDigits || (name.size() > kDigits && name[kDigits] != L':')) return false;

    // Hexadecimal digits with decimal weights: "USB0A0" is port 100.
    uint32_t number = 0;
    for (const wchar_t digit : name.substr(0, kDigits)) number = number * kDigitWeight + HexDigitValue(digit);
    return number <= kMaxPortNumber;
}

}  // namespace

bool IsUsbPortName(std::wstring_view name) {
    return IsNumberedPort(name, L"USB");
}

bool IsBthPortName(std::wstring_view name) {
    return IsNumberedPort(name, L"BTH");
}

bool IsWsdPortName(std::wstring_view name) {
    constexpr std::wstring_view kPrefix = L"WSD-";
    return name.size() > kPrefix.size() && name.starts_with(kPrefix);
}

}  // namespace zorsc::sc

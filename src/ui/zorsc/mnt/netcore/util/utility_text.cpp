#include "netcore/util/utility.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "base/text.h"

namespace zorsc::netcore {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

int CUtility::WideToUTF8(const CWideString& text, uint8_t* buffer, bool withMark) {
    std::string bytes(withMark ? kByteOrderMark : "");
    bytes += Narrow(text.View(), CP_UTF8).value_or("");
    if (!buffer) return static_cast<int>(bytes.size());
    std::ranges::copy(AsBytes(bytes), buffer);
    return 0;
}

int CUtility::UTF8ToWide(const uint8_t* bytes, uint32_t count, CWideString& text) {
    std::string_view utf8 = AsText({bytes, count});
    if (utf8.starts_with(kByteOrderMark) && utf8 != kByteOrderMark) utf8.remove_prefix(kByteOrderMark.size());
    text = CWideString(utf8.data(), utf8.size());
    return 0;
}

bool CUtility::ParseIPV6Address(const CWideString& text, CWideString& bare, bool& hasZone, uint32_t& zoneIndex) {
    hasZone = false;
    zoneIndex = 0;

    std::wstring_view address = Trimmed(text.View());
    if (address.empty()) return false;
    if (address.starts_with(L'[')) {
        const size_t close = address.find(L']');
        if (close == address.npos) return false;
        address = address.substr(1, close - 1);
    }

    const size_t percent = address.find(L'%');
    const bool zoned = percent != address.npos;
    hasZone = zoned && DecimalStringToUInt(CWideString(address.substr(percent + 1)), zoneIndex);
    bare = address.substr(0, percent);
    return hasZone == zoned;
}

bool CUtility::StringToUInt(const CWideString& text, int base, uint32_t& value) noexcept {
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(text.GetString(), &end, base);
    if (!end || end == text.GetString() || !std::in_range<int32_t>(number)) return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool CUtility::DecimalStringToUInt(const CWideString& text, uint32_t& value) noexcept {
    return StringToUInt(text, kDecimal, value);
}

uint32_t CUtility::StringToULong(const CWideString& text) noexcept {
    return std::wcstoul(text.GetString(), nullptr, kDecimal);
}

double CUtility::StringToDouble(const CWideString& text) noexcept {
    return std::wcstod(text.GetString(), nullptr);
}

}  // namespace zorsc::netcore

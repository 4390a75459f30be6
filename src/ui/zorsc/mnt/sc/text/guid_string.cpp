#include "sc/text/guid_string.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "sc/text/heap_string.h"

namespace zorsc::sc {
namespace {

constexpr int kHexBase = 16;
constexpr int kFirstLetterValue = 10;
constexpr size_t kDigitsPerByte = 2;

// Stops at the first character that is no digit.
uint32_t HexValue(std::wstring_view digits) {
    uint32_t value = 0;
    for (; !digits.empty() && HexDigitValue(digits.front()) >= 0; digits.remove_prefix(1)) {
        value = value * kHexBase + HexDigitValue(digits.front());
    }
    return value;
}

// Takes the next group off the text and reads it into the fields, whose digits it must hold exactly.
template <typename Field>
bool TakeGroup(std::wstring_view& text, std::span<Field> fields) {
    constexpr size_t kDigits = sizeof(Field) * kDigitsPerByte;

    text.remove_prefix(std::min(text.find_first_not_of(L'-'), text.size()));
    if (std::min(text.find(L'-'), text.size()) != fields.size() * kDigits) return false;
    for (Field& field : fields) {
        field = static_cast<Field>(HexValue(text.substr(0, kDigits)));
        text.remove_prefix(kDigits);
    }
    return true;
}

}  // namespace

int HexDigitValue(wchar_t character) {
    if (character >= L'0' && character <= L'9') return character - L'0';
    if (character >= L'A' && character <= L'F') return character - L'A' + kFirstLetterValue;
    if (character >= L'a' && character <= L'f') return character - L'a' + kFirstLetterValue;
    return -1;
}

int FormatGuidString(wchar_t** out, const GUID& guid) {
    const auto& [a, b, c, d, e, f, g, h] = guid.Data4;
    return AllocPrintfW(out, L"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2, guid.Data3, a,
                        b, c, d, e, f, g, h);
}

bool ParseGuidStringW(GUID* guid, const wchar_t* text) {
    constexpr size_t kBytesInFourthGroup = 2;

    GUID parsed = {};
    const std::span<BYTE> last(parsed.Data4);
    std::wstring_view rest = ViewOf(text);
    const bool whole = TakeGroup(rest, std::span(&parsed.Data1, 1)) && TakeGroup(rest, std::span(&parsed.Data2, 1)) &&
                       TakeGroup(rest, std::span(&parsed.Data3, 1)) &&
                       TakeGroup(rest, last.first(kBytesInFourthGroup)) &&
                       TakeGroup(rest, last.subspan(kBytesInFourthGroup));
    if (!guid || !whole) return false;
    *guid = parsed;
    return true;
}

bool ParseGuidStringA(GUID* guid, const char* text) {
    HeapPtr<wchar_t> wide;
    return Utf8ToWide(wide.put(), text, kTerminated) != kFailed && ParseGuidStringW(guid, wide.get());
}

}  // namespace zorsc::sc

#include "common/lang_id.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace zorsc::common {
namespace {

constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

std::optional<DWORD> ParseNumber(const wchar_t* text, int base) noexcept {
    wchar_t* end = nullptr;
    const DWORD number = std::wcstoul(text, &end, base);
    return end == text ? std::nullopt : std::optional(number);
}

}  // namespace

BOOL FormatLangId(LANGID language, wchar_t* output) noexcept {
    return CodeOf(language).CopyTo(output, kLanguageCodeCapacity);
}

BOOL ParseLangId(const wchar_t* text, LANGID* language) noexcept {
    if (!text || !language) return FALSE;
    *language = LanguageOf(text);
    return TRUE;
}

LanguageCode CodeOf(LANGID language) noexcept {
    wchar_t code[kLanguageCodeCapacity] = {};
    _snwprintf(code, kLanguageCodeCapacity, L"%04x", language);
    return LanguageCode(code);
}

LANGID LanguageOf(const wchar_t* code) noexcept {
    return static_cast<LANGID>(ParseHex(code).value_or(0));
}

std::optional<DWORD> ParseHex(const wchar_t* text) noexcept {
    return ParseNumber(text, kHexadecimal);
}

std::optional<DWORD> ParseDecimal(const wchar_t* text) noexcept {
    return ParseNumber(text, kDecimal);
}

LANGID AsLanguage(std::optional<DWORD> number) noexcept {
    return static_cast<LANGID>(std::min<DWORD>(number.value_or(kNoLanguage), kNoLanguage));
}

}  // namespace zorsc::common

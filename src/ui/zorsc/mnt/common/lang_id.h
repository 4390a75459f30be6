#pragma once

// The text form of a language identifier, its code: four lower-case hexadecimal digits.

#include <windows.h>

#include <optional>

#include "common/bounded_text.h"

namespace zorsc::common {

inline constexpr LANGID kNoLanguage = 0xFFFF;
inline constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

inline constexpr size_t kLanguageCodeLength = 4;
inline constexpr size_t kLanguageCodeCapacity = kLanguageCodeLength + 1;
using LanguageCode = BoundedText<kLanguageCodeLength>;

BOOL FormatLangId(LANGID language, wchar_t* output) noexcept;

// Takes the digits that parse; without any, the language is 0.
BOOL ParseLangId(const wchar_t* text, LANGID* language) noexcept;

LanguageCode CodeOf(LANGID language) noexcept;
LANGID LanguageOf(const wchar_t* code) noexcept;

// The number that a text starts with, if it does.
std::optional<DWORD> ParseHex(const wchar_t* text) noexcept;
std::optional<DWORD> ParseDecimal(const wchar_t* text) noexcept;

// A number that is missing or too large is kNoLanguage.
LANGID AsLanguage(std::optional<DWORD> number) noexcept;

}  // namespace zorsc::common

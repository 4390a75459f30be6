#pragma once

// The files that are shipped beside a source module.

#include <windows.h>

#include <vector>

#include "common/bounded_text.h"
#include "common/lang_id.h"

namespace zorsc::common {

// The codes in the twelve-character names that match a pattern, at most 52, each in a slot of five characters. Fails
// when there is none.
BOOL EnumShippedLanguageCodes(HANDLE printer, HMODULE source, const wchar_t* pattern, wchar_t* output,
                              DWORD* count) noexcept;
std::vector<LanguageCode> ShippedCodes(const Path& pattern);

// The language of a file's version resource.
BOOL GetSiblingFileLangId(HANDLE printer, HMODULE source, const wchar_t* fileName, LANGID* language) noexcept;

DWORD ReadModuleIniHexValue(HANDLE printer, HMODULE source, const wchar_t* iniFileName, const wchar_t* section,
                            const wchar_t* key, DWORD fallback) noexcept;

}  // namespace zorsc::common

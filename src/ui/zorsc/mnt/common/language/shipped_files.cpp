/*
 * Answers questions about files in a source module's own folder: which language codes their names
 * carry, which language a version resource states, and what number an INI file holds. Each
 * function builds its path from ModuleFolder, and the exported ones report a failure by FALSE or
 * the caller's fallback.
 */
#include "common/language/shipped_files.h"

#include "base/guard.h"
#include "common/files.h"
#include "common/language/module_names.h"
#include "common/paths.h"
#include "common/version_resource.h"

namespace zorsc::common {

BOOL EnumShippedLanguageCodes(HANDLE /*printer*/, HMODULE source, const wchar_t* pattern, wchar_t* output,
                              DWORD* count) noexcept {
    if (!pattern || !output || !count) return FALSE;
    const std::vector<LanguageCode> codes = Guarded({}, [&] { return ShippedCodes(ModuleFolder(source) / pattern); });
    if (codes.empty()) return FALSE;

    // The output needs room for 52 slots of five characters, 260 in all, because the caller cannot
    // state its size. When no code is found, neither the output nor the count is touched.
    for (size_t slot = 0; slot < codes.size(); ++slot) {
        codes[slot].CopyTo(output + slot * kLanguageCodeCapacity, kLanguageCodeCapacity);
    }
    *count = static_cast<DWORD>(codes.size());
    return TRUE;
}

std::vector<LanguageCode> ShippedCodes(const Path& pattern) {
    constexpr size_t kMaxCodes = MAX_PATH / kLanguageCodeCapacity;
    constexpr size_t kDot = kBaseNameLength + 1;
    constexpr size_t kNameLength = kDot + kLanguageCodeLength;

    std::vector<LanguageCode> codes;
    for (FolderListing entry(pattern); codes.size() < kMaxCodes && entry.Next();) {
        const std::wstring_view name = entry.Name();
        if (entry.IsFolder() || name.size() != kNameLength) continue;
        // The code is split around the dot: its first digit ends the base name and the other three
        // are the extension. "ABCDEFG0.409" has twelve characters, so index 7 gives "0" and the
        // text from index 9 gives "409", together "0409".
        codes.push_back(LanguageCode(name.substr(kDot - 1, 1)) + name.substr(kDot + 1));
    }
    return codes;
}

BOOL GetSiblingFileLangId(HANDLE printer, HMODULE source, const wchar_t* fileName, LANGID* language) noexcept {
    if (!printer || !fileName || !language) return FALSE;
    const std::optional<LANGID> found = Guarded({}, [&] { return FileLanguage(ModuleFolder(source) / fileName); });
    if (found) *language = *found;
    return found.has_value();
}

DWORD ReadModuleIniHexValue(HANDLE /*printer*/, HMODULE source, const wchar_t* iniFileName, const wchar_t* section,
                            const wchar_t* key, DWORD fallback) noexcept {
    if (!iniFileName || !section || !key) return fallback;
    // The folder matters, as GetPrivateProfileStringW looks for a bare file name in the Windows
    // folder.
    const Path file = ModuleFolder(source) / iniFileName;
    if (!file) return fallback;

    // The text for a missing key is no number.
    wchar_t text[MAX_PATH] = {};
    GetPrivateProfileStringW(section, key, L"Notfound", text, MAX_PATH, file.c_str());
    return ParseHex(text).value_or(fallback);
}

}  // namespace zorsc::common

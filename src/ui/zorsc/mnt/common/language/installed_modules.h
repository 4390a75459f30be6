#pragma once

// The language modules that are installed for a driver; ModuleStore tells where they lie.

#include <windows.h>

namespace zorsc::common {

// The folder of all languages and the folder of one, both created.
BOOL GetLanguageModulesFolder(const wchar_t* driverName, wchar_t* output, HANDLE printer) noexcept;
BOOL GetLanguageModuleFolder(const wchar_t* driverName, LANGID language, wchar_t* output, DWORD capacity,
                             HANDLE printer) noexcept;
BOOL GetDriverV3Folder(wchar_t* output) noexcept;

BOOL BuildUiModuleFileName(HANDLE printer, wchar_t* output, DWORD capacity, LANGID language) noexcept;

// `languages` has room for 256. Succeeds when the folder could be searched, even if it holds none.
BOOL EnumInstalledLanguages(HANDLE printer, const wchar_t* driverName, LANGID* languages, DWORD* count) noexcept;

// Whether a language has every module that the model has. The folder of one that has not is deleted.
BOOL LanguageModulesExist(HANDLE printer, const wchar_t* driverName, LANGID language) noexcept;

enum class LanguageMatch : int { Exact = 0, SamePrimaryLanguage = 1 };

// A file of an installed language. The folder of a language that lacks it is deleted.
BOOL FindInstalledLanguageResource(HANDLE printer, const wchar_t* driverName, const wchar_t* fileName, LANGID language,
                                   LanguageMatch match, wchar_t* output) noexcept;

inline constexpr int kDisplayNameCapacity = 383;

// The number by which a language's user-interface module says that it has a display name, or 0.
int GetLanguageDisplayName(HANDLE printer, const wchar_t* driverName, LANGID language, wchar_t* output) noexcept;

}  // namespace zorsc::common

#pragma once

// The language of a printer driver's user interface, as it is kept: the user's values Default, Selected and Current,
// and the printer's own default and selection. 65535 stands for none. No function here uses its context.

#include <windows.h>

namespace zorsc::common {

enum class LanguageSetting : int { Default = 0, Selected = 1, Current = 2 };

// Brings one of the user's values up to date:
// - Default from the printer's default, which an INI file beside the source module supplies when there is none;
// - Selected from the printer's selection, which `selection` replaces first unless it is 0 or none;
// - Current from the first of Current, Selected, the database's language and Default that will do, and publishes it.
// `reported`, which may be null, receives the printer's default, its selection or the current language, or else 0.
BOOL UpdateLanguageSettingStep(void* context, HANDLE printer, HMODULE source, const wchar_t* iniFileName,
                               LanguageSetting setting, LANGID selection, LANGID* reported) noexcept;

// The three steps in turn, until one reports no language. Succeeds when any of them did.
BOOL UpdateLanguageSettings(void* context, HANDLE printer, HMODULE source, const wchar_t* iniFileName, LANGID selection,
                            LANGID* reported) noexcept;

// With LanguageSetting::Selected, stores the user's choice, and makes it current if its modules are complete. The two
// numbers after it are refused, and any other only sets a new user's values up.
BOOL SelectLanguage(void* context, HANDLE printer, LANGID language, LanguageSetting mode) noexcept;

// Installs missing modules and sets a new user's values up. Gives whether the user has a current language now.
BOOL EnsureLanguageSetup(void* context, HANDLE printer, HMODULE source, const wchar_t* iniFileName) noexcept;

// Makes the current language the product's: the user's, or the machine's when the system account runs this.
BOOL PublishCurrentLanguage(HANDLE printer) noexcept;

// The language of the module that the printer database names.
LANGID GetDatabaseLanguageId(HANDLE printer) noexcept;

// Stores the Windows display language and gives it. `previous`, which may be null, receives the one stored before.
LANGID UpdateOsUiLangId(const wchar_t* driverName, LANGID* previous) noexcept;

}  // namespace zorsc::common

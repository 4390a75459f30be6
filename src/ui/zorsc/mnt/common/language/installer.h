#pragma once

// Installing the language modules that are shipped beside a source module. The default modules bear their installed
// names already and are of the language in their version resource; the shipped ones bear a language code.

#include <windows.h>

namespace zorsc::common {

// Whether every module of the model's table is installed.
BOOL DefaultLanguageModulesPresent(HANDLE printer, HMODULE source) noexcept;
BOOL ShippedLanguageModulesPresent(HANDLE printer, HMODULE source) noexcept;
BOOL AreLanguageModulesInstalled(HANDLE printer, HMODULE source) noexcept;

// Whether every module beside the source has an installed copy with the same bytes.
BOOL VerifyDefaultLanguageModules(HANDLE printer, HMODULE source) noexcept;
BOOL VerifyShippedLanguageModules(HANDLE printer, HMODULE source) noexcept;
BOOL VerifyLanguageModuleCopies(HANDLE printer, HMODULE source) noexcept;

// Makes those copies. InstallLanguageModules refuses a model that keeps its modules in the driver folder.
BOOL CopyDefaultLanguageModules(HANDLE printer, HMODULE source) noexcept;
BOOL CopyShippedLanguageModules(HANDLE printer, HMODULE source) noexcept;
BOOL InstallLanguageModules(HANDLE printer, HMODULE source) noexcept;

}  // namespace zorsc::common

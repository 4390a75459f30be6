#pragma once

// The language of the product's own user interface, as opposed to a printer's. 65535 stands for none.

#include <windows.h>

namespace zorsc::common {

// The user's language. A new installation forgets the user's choice.
LANGID GetUserLanguage() noexcept;

// The module of the user's language, else the English one, else an empty output. Gives 0, or 1 without an output.
int GetProductLanguageDll(wchar_t* output, DWORD capacity) noexcept;

// Fails, with the whole output cleared, unless the module opens.
BOOL GetProductLanguageDllPath(LANGID language, wchar_t* output, DWORD capacity) noexcept;

LANGID GetDefaultLanguageFromResource() noexcept;

// Each stores what it gives as the user's language, and falls back on the next: the user's own choice, which a change
// of the Windows display language resets; the machine's, if its module exists; the product's default.
LANGID ReadUserLanguage() noexcept;
LANGID ReadMachineLanguage() noexcept;
LANGID ResetUserLanguage() noexcept;

void CopyInstallIdToUser() noexcept;

}  // namespace zorsc::common

#pragma once

// The steps by which a user's printer-language values are kept up to date; printer_settings.h describes them.

#include <windows.h>

#include "common/database/printer_database.h"
#include "common/language/module_store.h"

namespace zorsc::common {

// kNoLanguage when the user has no such value.
LANGID UserSetting(const wchar_t* name) noexcept;
bool StoreUserSetting(const wchar_t* name, LANGID language) noexcept;

LANGID DatabaseLanguage(HANDLE printer);
bool Publish(LANGID language) noexcept;

struct StepOutcome {
    bool succeeded = false;
    LANGID reported = 0;
};

StepOutcome UpdateDefault(HANDLE printer, HMODULE source, const wchar_t* iniFileName);
StepOutcome UpdateSelected(HANDLE printer, LANGID selection);
StepOutcome UpdateCurrent(const ModuleStore& store);
StepOutcome UpdateAll(const ModuleStore& store, HMODULE source, const wchar_t* iniFileName, LANGID selection);

// Runs all steps for a user who has no current language, if the database names an INI file. False when they ran and
// none succeeded.
bool SetUpNewUser(const ModuleStore& store, const PrinterDatabase& database);

}  // namespace zorsc::common

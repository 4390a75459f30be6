#pragma once

// Finding the files of the language in which a printer driver shows itself to this user.

#include <windows.h>

#include "common/language/module_version.h"

namespace zorsc::common {

// A resource module and then up to three companion files; an empty name means none.
inline constexpr size_t kResourceFileCount = 4;

// What a driver calls as it starts. Repairs the installed modules, notices a new installation and a change of the
// Windows display language, chooses and stores the current language, and gives the paths of the files named: the
// language's own, else those beside the source module. The companions' paths are filled in only for a module that is
// compatible.
ModuleStatus ResolveLanguageModules(void* context, HMODULE source, HANDLE printer, void* unused, void* alsoUnused,
                                    const ModuleVersionRequirement* requirement,
                                    const wchar_t names[kResourceFileCount][MAX_PATH],
                                    wchar_t paths[kResourceFileCount][MAX_PATH]) noexcept;

// A file of the current language, else the one beside the printer database. Gives whether it opens.
BOOL GetLanguageResourcePath(void* context, HANDLE printer, const wchar_t* driverName, const wchar_t* fileName,
                             wchar_t* output) noexcept;

}  // namespace zorsc::common

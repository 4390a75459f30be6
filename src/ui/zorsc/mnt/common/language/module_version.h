#pragma once

#include <windows.h>

namespace zorsc::common {

// A language module holds two decimal numbers in its strings. The first must be the one expected; the second must be
// at least the minimum and of the same hundreds.
struct ModuleVersionRequirement {
    DWORD expectedFirst;
    DWORD firstString;
    DWORD minimumSecond;
    DWORD secondString;
};

enum class ModuleStatus : int {
    Compatible = 0,
    Unusable = 1,  // It cannot be loaded or lacks a string, or an argument is missing.
    SecondWrong = 2,
    FirstWrong = 3,
    BothWrong = 4,
    NotFound = 5,  // Only from ResolveLanguageModules.
};

ModuleStatus CheckModuleVersion(const ModuleVersionRequirement* requirement, const wchar_t* path) noexcept;

// Whether an installed user-interface module is of another version than the printer database asks for.
BOOL HasIncompatibleLanguageModule(HANDLE printer) noexcept;

class ModuleStore;
bool HoldsIncompatibleModule(const ModuleStore& store);

}  // namespace zorsc::common

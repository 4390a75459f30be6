#include "common/language/installer.h"

#include "base/guard.h"
#include "common/language/module_installer.h"

namespace zorsc::common {
namespace {

using enum ModuleInstaller::Pass;

template <typename Step, typename... Arguments>
bool Run(HANDLE printer, HMODULE source, Step step, Arguments... arguments) noexcept {
    return Guarded(false, [&] {
        const ModuleStore store(printer);
        return (ModuleInstaller(store, source).*step)(arguments...);
    });
}

}  // namespace

BOOL DefaultLanguageModulesPresent(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverDefault, Find);
}

BOOL ShippedLanguageModulesPresent(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverShipped, Find);
}

BOOL AreLanguageModulesInstalled(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::AllPresent);
}

BOOL VerifyDefaultLanguageModules(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverDefault, Verify);
}

BOOL VerifyShippedLanguageModules(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverShipped, Verify);
}

BOOL VerifyLanguageModuleCopies(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::AllUnchanged);
}

BOOL CopyDefaultLanguageModules(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverDefault, Copy);
}

BOOL CopyShippedLanguageModules(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::OverShipped, Copy);
}

BOOL InstallLanguageModules(HANDLE printer, HMODULE source) noexcept {
    return Run(printer, source, &ModuleInstaller::Install);
}

}  // namespace zorsc::common

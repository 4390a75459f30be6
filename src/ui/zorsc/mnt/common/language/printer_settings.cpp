/*
 * Exposes the language settings of a printer driver as plain functions that let no exception out.
 * The update functions go through RunSteps, which builds a ModuleStore, requires a driver name and
 * an INI file name, and hands over to the steps. SelectLanguage and EnsureLanguageSetup build
 * their own store, since they need no INI file or can do part of their work without one. The
 * results live in the user's stored settings and the printer's data, not in memory, so each call
 * reads them afresh.
 */
#include "common/language/printer_settings.h"

#include "base/guard.h"
#include "common/database/printer_data.h"
#include "common/database/printer_database.h"
#include "common/driver_info.h"
#include "common/language/module_installer.h"
#include "common/language/setting_steps.h"
#include "common/product_registry.h"

namespace zorsc::common {
namespace {

// Runs steps for a caller that has to name a printer with a driver, and an INI file.
template <typename Steps>
BOOL RunSteps(HANDLE printer, const wchar_t* iniFileName, LANGID* reported, Steps steps) noexcept {
    // The store is built inside the guard because its constructor can throw. In that case, or
    // without a driver or INI file, the default outcome is used, so that the reported value is
    // written on failure too.
    const StepOutcome outcome = Guarded({}, [&] {
        const ModuleStore store(printer);
        return iniFileName && store.HasDriverName() ? steps(store) : StepOutcome();
    });
    if (reported) *reported = outcome.reported;
    return outcome.succeeded;
}

// The order matters. The choice is stored for the user and the printer before the modules are
// checked, so it is kept even if they are incomplete, and Current changes only after everything
// before it has succeeded.
bool Select(const ModuleStore& store, LANGID language) {
    return StoreUserSetting(kSelectedValue, language) &&
           WritePrinterSetting(store.Printer(), PrinterDataKey::SelectedLanguage, language) &&
           store.IsComplete(language) && StoreUserSetting(kCurrentValue, language);
}

}  // namespace

BOOL UpdateLanguageSettingStep(void* /*context*/, HANDLE printer, HMODULE source, const wchar_t* iniFileName,
                               LanguageSetting setting, LANGID selection, LANGID* reported) noexcept {
    return RunSteps(printer, iniFileName, reported, [&](const ModuleStore& store) {
        switch (setting) {
            case LanguageSetting::Default: return UpdateDefault(printer, source, iniFileName);
            case LanguageSetting::Selected: return UpdateSelected(printer, selection);
            case LanguageSetting::Current: return UpdateCurrent(store);
        }
        // Reached by a number outside the enumeration, which a caller can pass because the type is
        // a plain int underneath.
        return StepOutcome();
    });
}

BOOL UpdateLanguageSettings(void* /*context*/, HANDLE printer, HMODULE source, const wchar_t* iniFileName,
                            LANGID selection, LANGID* reported) noexcept {
    if (!reported) return FALSE;
    return RunSteps(printer, iniFileName, reported,
                    [&](const ModuleStore& store) { return UpdateAll(store, source, iniFileName, selection); });
}

BOOL SelectLanguage(void* /*context*/, HANDLE printer, LANGID language, LanguageSetting mode) noexcept {
    constexpr LanguageSetting kReservedMode{3};

    return Guarded(false, [&] {
        const ModuleStore store(printer);
        const PrinterDatabase database(printer);
        // SetUpNewUser runs before the mode is looked at, so a new user's values are set up even
        // for a mode that is refused below.
        if (!store.HasDriverName() || !database || !SetUpNewUser(store, database)) return false;
        if (mode == LanguageSetting::Selected) return Select(store, language);
        return mode != LanguageSetting::Current && mode != kReservedMode;
    });
}

BOOL EnsureLanguageSetup(void* /*context*/, HANDLE printer, HMODULE source, const wchar_t* iniFileName) noexcept {
    return Guarded(false, [&] {
        const ModuleStore store(printer);
        if (!store.HasDriverName()) return false;

        const ModuleInstaller installer(store, source);
        if (!installer.AllPresent()) installer.Install();
        // Passing no language as the selection leaves the printer's own selection as it is. The
        // outcome is not used, since the setting is read again below and decides the result,
        // whether or not the installation worked.
        if (UserSetting(kCurrentValue) == kNoLanguage && iniFileName)
            UpdateAll(store, source, iniFileName, kNoLanguage);
        return UserSetting(kCurrentValue) != kNoLanguage;
    });
}

BOOL PublishCurrentLanguage(HANDLE printer) noexcept {
    // Called without a buffer, this serves only to test that the printer has a driver name.
    if (GetDriverName(printer, nullptr, 0) == 0) return FALSE;
    const LANGID current = UserSetting(kCurrentValue);
    return current != kNoLanguage && Publish(current);
}

LANGID GetDatabaseLanguageId(HANDLE printer) noexcept {
    return Guarded(kNoLanguage, [&] { return DatabaseLanguage(printer); });
}

LANGID UpdateOsUiLangId(const wchar_t* driverName, LANGID* previous) noexcept {
    if (!driverName) return kNoLanguage;
    // Has to be read before the new value is stored over it. The driver name is only tested for
    // null and plays no part in where the value is kept.
    if (previous) *previous = UserSetting(kWindowsLanguageValue);
    const LANGID windows = GetUserDefaultUILanguage();
    StoreUserSetting(kWindowsLanguageValue, windows);
    return windows;
}

}  // namespace zorsc::common

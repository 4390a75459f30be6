/*
 * Keeps a user's default, selected and current language in step with the printer's stored settings
 * and the installed modules. UpdateAll runs the steps in that order, since UpdateCurrent may
 * choose its language from the user values that the two earlier steps have just stored. The
 * outcome of a step carries its success and the setting it took over, and a reported kNoLanguage
 * keeps the later steps from running.
 */
#include "common/language/setting_steps.h"

#include "common/account.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_data.h"
#include "common/files.h"
#include "common/language/shipped_files.h"
#include "common/product_registry.h"
#include "common/string_resources.h"

namespace zorsc::common {
namespace {

constexpr LANGID kNoneSelected = 0;

bool IsSelection(LANGID language) noexcept {
    return language != kNoneSelected && language != kNoLanguage;
}

// Copies one of the printer's settings to the user's value.
StepOutcome Adopt(const wchar_t* name, DWORD setting) noexcept {
    const LANGID language = AsLanguage(setting);
    return {StoreUserSetting(name, language), language};
}

// A real selection is matched to the nearest language in the store first. Next comes the language
// of the database's module, if the store has it complete, and last the user's default, which may
// itself be kNoLanguage. A neutral database module ends the search without trying the default.
LANGID ChooseNewCurrent(const ModuleStore& store) {
    const LANGID selected = UserSetting(kSelectedValue);
    const LANGID nearest = IsSelection(selected) ? store.Nearest(selected) : kNoLanguage;
    if (nearest != kNoLanguage) return nearest;

    const LANGID database = DatabaseLanguage(store.Printer());
    if (database == LANG_NEUTRAL) return kNoLanguage;
    return database != kNoLanguage && store.IsComplete(database) ? database : UserSetting(kDefaultValue);
}

}  // namespace

LANGID UserSetting(const wchar_t* name) noexcept {
    return ReadLanguage(HKEY_CURRENT_USER, name, kNoLanguage);
}

bool StoreUserSetting(const wchar_t* name, LANGID language) noexcept {
    return WriteLanguage(HKEY_CURRENT_USER, name, language);
}

LANGID DatabaseLanguage(HANDLE printer) {
    const PrinterDatabase database(printer);
    // The first item whose file opens decides, even if that module then declares no usable
    // language; the second is tried only when the first file cannot be read.
    for (const WORD item : {kLanguageModuleItem, kOtherLanguageModuleItem}) {
        const Path module = ModuleFolder(database.Module()) / database.Read(item).Text();
        if (IsFileReadable(module.c_str())) return DeclaredLanguage(module);
    }
    return kNoLanguage;
}

// The account selects the root: SYSTEM writes for the whole machine, LOCAL SERVICE and an account
// without a name write nothing, and others write to their own key.
bool Publish(LANGID language) noexcept {
    const Path account = AccountName();
    if (!account || account.view() == L"LOCAL SERVICE") return false;
    return WriteLanguage(account.view() == L"SYSTEM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kLanguageValue,
                         language);
}

StepOutcome UpdateDefault(HANDLE printer, HMODULE source, const wchar_t* iniFileName) {
    constexpr PrinterDataKey kKey = PrinterDataKey::DefaultLanguage;

    if (const auto setting = ReadPrinterSetting(printer, kKey)) return Adopt(kDefaultValue, *setting);
    const LANGID language =
        AsLanguage(ReadModuleIniHexValue(printer, source, iniFileName, L"Language", L"Default", kNoLanguage));
    if (language == kNoLanguage) return {};
    return {StoreUserSetting(kDefaultValue, language) && WritePrinterSetting(printer, kKey, language)};
}

StepOutcome UpdateSelected(HANDLE printer, LANGID selection) {
    constexpr PrinterDataKey kKey = PrinterDataKey::SelectedLanguage;

    // Clearing the user's value first means that a later failure leaves no selection instead of an
    // outdated one. A real selection goes to the printer before the read below, so it comes back
    // from there and reaches the user through Adopt.
    if (!StoreUserSetting(kSelectedValue, kNoneSelected)) return {};
    if (IsSelection(selection) && !WritePrinterSetting(printer, kKey, selection)) return {};
    if (const auto setting = ReadPrinterSetting(printer, kKey)) return Adopt(kSelectedValue, *setting);
    return {WritePrinterSetting(printer, kKey, kNoneSelected)};
}

StepOutcome UpdateCurrent(const ModuleStore& store) {
    LANGID current = UserSetting(kCurrentValue);
    if (current == kNoLanguage || !store.IsComplete(current)) {
        current = ChooseNewCurrent(store);
        if (current == kNoLanguage || !StoreUserSetting(kCurrentValue, current)) return {};
    }
    // The result is ignored: the current language is already stored, and the step counts as done
    // even for an account that publishes nothing.
    if (current != LANG_NEUTRAL) Publish(current);
    return {true, current};
}

StepOutcome UpdateAll(const ModuleStore& store, HMODULE source, const wchar_t* iniFileName, LANGID selection) {
    // One successful step makes the whole run a success, while `reported` comes from the latest
    // step alone, because it decides about the next one.
    const auto after = [](StepOutcome earlier, StepOutcome step) {
        return StepOutcome{earlier.succeeded || step.succeeded, step.reported};
    };
    StepOutcome outcome = UpdateDefault(store.Printer(), source, iniFileName);
    if (outcome.reported != kNoLanguage) outcome = after(outcome, UpdateSelected(store.Printer(), selection));
    if (outcome.reported != kNoLanguage) outcome = after(outcome, UpdateCurrent(store));
    return outcome;
}

bool SetUpNewUser(const ModuleStore& store, const PrinterDatabase& database) {
    if (UserSetting(kCurrentValue) != kNoLanguage) return true;
    const Path iniFileName(database.Read(kIniFileItem).Text());
    // kNoLanguage is no selection, so UpdateSelected leaves an existing printer setting as it is
    // and adopts it.
    return !iniFileName || UpdateAll(store, database.Module(), iniFileName.c_str(), kNoLanguage).succeeded;
}

}  // namespace zorsc::common

/*
 * Finds the file that holds a printer driver's texts in the language that suits the user,
 * installing modules first when needed. ResolveLanguageModules chooses a language, looks for its
 * module, checks the version and then locates the companion files. GetLanguageResourcePath takes
 * the current language as stored and falls back on the folder of the printer database. Both
 * install before they look for a language, because the choice depends on which modules are
 * present. The language chosen is stored as the user's Current, which later calls start from.
 */
#include "common/language/resolution.h"

#include "base/guard.h"
#include "common/database/module_path.h"
#include "common/database/printer_data.h"
#include "common/files.h"
#include "common/language/module_installer.h"
#include "common/language/setting_steps.h"
#include "common/paths.h"
#include "common/product_registry.h"

namespace zorsc::common {
namespace {

// Forgets the user's choices when they were made under another installation, and says so.
bool NoticeNewInstallation() {
    const std::wstring id = ReadProductText(HKEY_LOCAL_MACHINE, kInstallIdValue);
    // Without a machine id nothing can be compared, so nothing is forgotten. A user without an id
    // does count as new as soon as the machine has one.
    if (id.empty() || id == ReadProductText(HKEY_CURRENT_USER, kInstallIdValue)) return false;

    // The user's Default is not in this list and stays, so FindInstalledModule can still fall back
    // on it. The machine's id is written right after, so the next call finds no difference.
    for (const wchar_t* name : {kInstallIdValue, kSelectedValue, kCurrentValue, kWindowsLanguageValue}) {
        DeleteProductValue(HKEY_CURRENT_USER, nullptr, name);
    }
    WriteProductText(HKEY_CURRENT_USER, kInstallIdValue, id.c_str());
    return true;
}

// The language that the user has had so far, unless something has happened that ends it.
LANGID ContinuedLanguage(HANDLE printer) {
    // Has to run before the user's values are read, since it may delete them.
    const bool reinstalled = NoticeNewInstallation();
    const LANGID previous = UserSetting(kWindowsLanguageValue);
    const LANGID windows = GetUserDefaultUILanguage();

    LANGID language = kNoLanguage;
    if (!reinstalled) {
        // With 0409 stored and Windows now at 0411, the database's language replaces the current
        // one. With nothing stored there is no change to speak of, and Current is kept.
        const bool changed = previous != kNoLanguage && previous != windows;
        language = changed ? DatabaseLanguage(printer) : UserSetting(kCurrentValue);
    }
    StoreUserSetting(kWindowsLanguageValue, windows);
    return language;
}

LANGID InstallerLanguage(const ModuleStore& store) {
    const LANGID language = ReadLanguage(HKEY_LOCAL_MACHINE, kInstallerLanguageValue, kNoLanguage);
    return language == kNoLanguage ? kNoLanguage : store.Nearest(language);
}

// Takes the first source that has a language: the continued one, the installer's, the database's,
// the printer's default. The result becomes Current, so the next call normally stops at the first
// source. If none has a language, Current is not written.
LANGID ChooseLanguage(const ModuleStore& store) {
    const HANDLE printer = store.Printer();
    LANGID language = ContinuedLanguage(printer);
    if (language == kNoLanguage) language = InstallerLanguage(store);
    if (language == kNoLanguage) language = DatabaseLanguage(printer);
    if (language == kNoLanguage) language = AsLanguage(ReadPrinterSetting(printer, PrinterDataKey::DefaultLanguage));
    if (language != kNoLanguage) StoreUserSetting(kCurrentValue, language);
    return language;
}

Path FindInstalledModule(HANDLE printer, HMODULE source, std::wstring_view name) {
    const ModuleStore store(printer);
    if (!store.HasDriverName()) return {};

    const ModuleInstaller installer(store, source);
    // Missing, changed or incompatible modules each call for an installation. Its result is not
    // examined, because the search below shows whether a usable file is there.
    if (!installer.AllPresent() || !installer.AllUnchanged() || HoldsIncompatibleModule(store)) installer.Install();

    const auto find = [&](LANGID language) {
        return language == kNoLanguage ? Path() : store.FindFile(language, name);
    };
    const LANGID language = ChooseLanguage(store);
    Path module = find(language);
    // In the common tree, FindFile has by now discarded a language that lacks the file, so Related
    // looks among the others. The user's Default is the last resort.
    if (!module) module = find(store.Related(language));
    if (!module) module = find(UserSetting(kDefaultValue));
    return module;
}

ModuleStatus ResolveModule(HANDLE printer, HMODULE source, const ModuleVersionRequirement& requirement,
                           std::wstring_view name, wchar_t* path) {
    FindInstalledModule(printer, source, name).CopyTo(path);
    const ModuleStatus status = CheckModuleVersion(&requirement, path);
    // A module with wrong numbers is reported as it is. Only one that cannot be used at all gives
    // way to the file of the same name beside the source module.
    if (status != ModuleStatus::Unusable) return status;

    (ModuleFolder(source) / name).CopyTo(path);
    return IsFileReadable(path) ? CheckModuleVersion(&requirement, path) : ModuleStatus::NotFound;
}

// Sets the modules and the user's values up as far as they need it.
Path CurrentLanguageFolder(HANDLE printer, const wchar_t* driverName, const PrinterDatabase& database) {
    const ModuleStore store(printer);
    const ModuleInstaller installer(store, database.Module());
    // Unlike FindInstalledModule, this does not ask whether the installed files have changed. The
    // source to install from is the database's own module.
    if (!installer.AllPresent() || HoldsIncompatibleModule(store)) installer.Install();
    if (store.HasDriverName()) SetUpNewUser(store, database);

    const LANGID current = UserSetting(kCurrentValue);
    // The folder is looked up under the caller's driver name, whereas the installation above used
    // the name of the printer's own driver.
    return current == kNoLanguage ? Path() : ModuleStore(printer, driverName).Folder(current);
}

Path ResourcePath(HANDLE printer, const wchar_t* driverName, const wchar_t* fileName) {
    if (const PrinterDatabase database{printer}) {
        const Path file = CurrentLanguageFolder(printer, driverName, database) / fileName;
        if (IsFileReadable(file.c_str())) return file;
    }
    // Not tested here; GetLanguageResourcePath checks that the file opens, whichever path it gets.
    return FolderOf(DatabasePathOf(printer)) / fileName;
}

}  // namespace

ModuleStatus ResolveLanguageModules(void* /*context*/, HMODULE source, HANDLE printer, void* /*unused*/,
                                    void* /*alsoUnused*/, const ModuleVersionRequirement* requirement,
                                    const wchar_t names[kResourceFileCount][MAX_PATH],
                                    wchar_t paths[kResourceFileCount][MAX_PATH]) noexcept {
    if (!source || !requirement || !names || !paths) return ModuleStatus::Unusable;
    const ModuleStatus status = Guarded(ModuleStatus::Unusable, [&] {
        return ResolveModule(printer, source, *requirement, TerminatedText(names[0]), paths[0]);
    });
    if (status != ModuleStatus::Compatible) return status;

    // The first name is the main module, and the companions are located from its resolved path, so
    // it has to be found first. An empty name is skipped and its path left untouched. One
    // companion that cannot be located makes the whole result unusable, though earlier paths are
    // already filled in.
    for (size_t index = 1; index < kResourceFileCount; ++index) {
        if (TerminatedText(names[index]).empty()) continue;
        if (!GetCompanionFilePath(source, paths[0], names[index], paths[index])) return ModuleStatus::Unusable;
    }
    return ModuleStatus::Compatible;
}

BOOL GetLanguageResourcePath(void* /*context*/, HANDLE printer, const wchar_t* driverName, const wchar_t* fileName,
                             wchar_t* output) noexcept {
    if (!printer || !driverName || !fileName || !output) return FALSE;
    const Path file = Guarded({}, [&] { return ResourcePath(printer, driverName, fileName); });
    return file.CopyTo(output) && IsFileReadable(output);
}

}  // namespace zorsc::common

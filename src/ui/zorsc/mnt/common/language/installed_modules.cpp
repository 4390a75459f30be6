#include "common/language/installed_modules.h"

#include <algorithm>

#include "base/guard.h"
#include "common/language/module_store.h"
#include "common/string_resources.h"

namespace zorsc::common {
namespace {

Path UiModuleName(const ModuleStore& store, LANGID language) {
    const std::optional<ModuleNames> names = ModuleNames::Of(store.Printer());
    return names ? store.FileName(*names, names->UiRow(), language) : Path();
}

Path FindResourceFile(const ModuleStore& store, const wchar_t* fileName, LANGID language, LanguageMatch match) {
    if (match == LanguageMatch::Exact) return store.FindFile(language, fileName);
    const LANGID related = match == LanguageMatch::SamePrimaryLanguage ? store.Related(language) : kNoLanguage;
    return related == kNoLanguage ? Path() : store.FindFile(related, fileName);
}

}  // namespace

BOOL GetLanguageModulesFolder(const wchar_t* driverName, wchar_t* output, HANDLE printer) noexcept {
    if (!driverName || !output) return FALSE;
    return Guarded({}, [&] { return ModuleStore(printer, driverName).Root(); }).CopyTo(output);
}

BOOL GetLanguageModuleFolder(const wchar_t* driverName, LANGID language, wchar_t* output, DWORD capacity,
                             HANDLE printer) noexcept {
    if (!driverName || !output) return FALSE;
    return Guarded({}, [&] { return ModuleStore(printer, driverName).Folder(language); }).CopyTo(output, capacity);
}

BOOL GetDriverV3Folder(wchar_t* output) noexcept {
    return DriverV3Folder().CopyTo(output);
}

BOOL BuildUiModuleFileName(HANDLE printer, wchar_t* output, DWORD capacity, LANGID language) noexcept {
    return Guarded({}, [&] { return UiModuleName(ModuleStore(printer), language); }).CopyTo(output, capacity);
}

BOOL EnumInstalledLanguages(HANDLE printer, const wchar_t* driverName, LANGID* languages, DWORD* count) noexcept {
    if (!printer || !driverName || !languages || !count) return FALSE;
    const auto installed = Guarded({}, [&] { return ModuleStore(printer, driverName).Languages(); });
    if (!installed) return FALSE;
    std::ranges::copy(*installed, languages);
    *count = static_cast<DWORD>(installed->size());
    return TRUE;
}

BOOL LanguageModulesExist(HANDLE printer, const wchar_t* driverName, LANGID language) noexcept {
    return driverName && Guarded(false, [&] { return ModuleStore(printer, driverName).IsComplete(language); });
}

BOOL FindInstalledLanguageResource(HANDLE printer, const wchar_t* driverName, const wchar_t* fileName, LANGID language,
                                   LanguageMatch match, wchar_t* output) noexcept {
    if (!printer || !driverName || !fileName || !output) return FALSE;
    const auto find = [&] { return FindResourceFile(ModuleStore(printer, driverName), fileName, language, match); };
    return Guarded({}, find).CopyTo(output);
}

int GetLanguageDisplayName(HANDLE printer, const wchar_t* driverName, LANGID language, wchar_t* output) noexcept {
    constexpr UINT kHasNameString = 18030;
    constexpr UINT kNameString = 18040;
    constexpr size_t kMaxNumberLength = 11;

    if (!printer || !driverName || !output) return 0;
    const UniqueModule module = Guarded({}, [&] {
        const ModuleStore store(printer, driverName);
        return LoadResources(store.Folder(language) / UiModuleName(store, language));
    });
    const DWORD number = ParseDecimal(ReadString<kMaxNumberLength>(module.get(), kHasNameString).c_str()).value_or(0);
    if (number != 0)
        ReadString<kDisplayNameCapacity - 1>(module.get(), kNameString).CopyTo(output, kDisplayNameCapacity);
    return static_cast<int>(number);
}

}  // namespace zorsc::common

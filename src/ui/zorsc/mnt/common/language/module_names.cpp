/*
 * Works out which modules make up one language of a printer model and builds their file names from
 * the name of the driver's configuration file. TableOf picks one of three fixed tables by what the
 * printer database says, and GetLanguageModuleTable and ModuleNames::Of both start from it.
 * BaseName makes the stem, to which an installed name adds a tag and an extension, and a shipped
 * name a split language code. The tables are static, so a ModuleNames can keep a span of one
 * without owning it.
 */
#include "common/language/module_names.h"

#include "base/guard.h"
#include "base/text.h"
#include "common/database/item_numbers.h"
#include "common/database/items.h"
#include "common/database/printer_database.h"
#include "common/driver_info.h"
#include "common/help/file_kind.h"
#include "common/lang_id.h"

namespace zorsc::common {
namespace {

constexpr LanguageModuleEntry DllOnlyModuleTable[] = {
    {L"ur", L"ur", L".dll"},
    {L"lr", L"lr", L".dll"},
    {L"sr", L"sr", L".dll"},
};

constexpr LanguageModuleEntry HtmlHelpModuleTable[] = {
    {L"ur", L"ur", L".dll"}, {L"lr", L"lr", L".dll"}, {L"sr", L"sr", L".dll"},
    {L"mh", L"mh", L".chm"}, {L"sh", L"sh", L".chm"}, {L"ih", L"ih", L".chm"},
};

// A contents file has a kind of its own only as shipped. The row ct installs under the file kind
// ch, so that ABCchFG.cnt gets the same stem as ABCchFG.hlp.
constexpr LanguageModuleEntry WinHelpModuleTable[] = {
    {L"ur", L"ur", L".dll"}, {L"lr", L"lr", L".dll"}, {L"sr", L"sr", L".dll"}, {L"ch", L"ch", L".hlp"},
    {L"ct", L"ch", L".cnt"}, {L"mh", L"mh", L".hlp"}, {L"mt", L"mh", L".cnt"}, {L"sh", L"sh", L".hlp"},
    {L"st", L"sh", L".cnt"}, {L"ph", L"ph", L".hlp"}, {L"pt", L"ph", L".cnt"},
};

// The DLL-only item wins over the kind of help, and a missing item counts as 0. Any other kind of
// help gives an empty span, which ModuleNames::Of turns into nothing.
std::span<const LanguageModuleEntry> TableOf(HANDLE printer) {
    const PrinterDatabase database(printer);
    if (database.ReadNumber(DatabaseSelector::Root, kDllOnlyModulesItem).value_or(0) != 0) return DllOnlyModuleTable;
    switch (HelpFileKindOf(database)) {
        case HelpFileKind::HtmlHelp: return HtmlHelpModuleTable;
        case HelpFileKind::WinHelp: return WinHelpModuleTable;
        default: return {};
    }
}

Path BaseName(std::wstring_view configFileName, std::wstring_view kind) noexcept {
    constexpr size_t kPrefixLength = 3;
    constexpr size_t kModelLength = 2;

    // Without this test, a name of fewer than five characters would make the second substr throw,
    // which ends the process in a noexcept function. For ABCDEFGH.DLL and ur the pieces are ABC,
    // ur and, from index 5, FG.
    if (configFileName.size() < kBaseNameLength) return {};
    return Path(configFileName.substr(0, kPrefixLength)) + kind +
           configFileName.substr(kBaseNameLength - kModelLength, kModelLength);
}

// The code is wrapped around the dot, so that the name keeps to eight and three characters.
Path ShippedName(std::wstring_view configFileName, std::wstring_view kind, std::wstring_view code) noexcept {
    if (code.size() != kLanguageCodeLength) return {};
    return BaseName(configFileName, kind) + code.substr(0, 1) + L"." + code.substr(1);
}

}  // namespace

LanguageModuleEntry* GetLanguageModuleTable(HANDLE printer, DWORD* rowCount) noexcept {
    if (!rowCount) return nullptr;
    const auto rows = Guarded({}, [&] { return TableOf(printer); });
    GlobalPtr<LanguageModuleEntry> copy = AllocGlobal<LanguageModuleEntry>(rows.size());
    if (!copy) return nullptr;
    // Only the rows are copied. Their pointers still lead to literals in this module, so the
    // caller frees one block and must not use the texts once the module is unloaded.
    std::ranges::copy(rows, copy.get());
    *rowCount = static_cast<DWORD>(rows.size());
    return copy.release();
}

DWORD UsesDllOnlyModuleTable(HANDLE printer) noexcept {
    DWORD value = 0;
    GetDatabaseDword(DatabaseSelector::Root, kDllOnlyModulesItem, printer, nullptr, nullptr, nullptr, &value);
    return value;
}

BOOL BuildInstalledModuleName(HANDLE /*printer*/, const wchar_t* configFileName, const wchar_t* fileKind,
                              const wchar_t* extension, wchar_t* output) noexcept {
    return configFileName && fileKind && extension && (BaseName(configFileName, fileKind) + extension).CopyTo(output);
}

BOOL BuildShippedModuleName(HANDLE /*printer*/, const wchar_t* configFileName, const wchar_t* kind, const wchar_t* code,
                            wchar_t* output) noexcept {
    return configFileName && kind && code && ShippedName(configFileName, kind, code).CopyTo(output);
}

std::optional<ModuleNames> ModuleNames::Of(HANDLE printer) {
    const auto rows = TableOf(printer);
    const auto driver = DriverInfoOf<DRIVER_INFO_2W>(printer);
    if (rows.empty() || !driver) return std::nullopt;

    const Path configFileName(FileNameOf(ViewOf(driver->pConfigFile)));
    if (configFileName.view().size() < kBaseNameLength) return std::nullopt;
    return ModuleNames(rows, configFileName);
}

// The tag 0411 gives ABCurFG0411.dll, and the wildcard * gives ABCurFG*.dll.
Path ModuleNames::Installed(const LanguageModuleEntry& row, std::wstring_view tag) const noexcept {
    return BaseName(m_configFileName, row.fileKind) + tag + row.extension;
}

Path ModuleNames::Shipped(const LanguageModuleEntry& row, std::wstring_view code) const noexcept {
    return ShippedName(m_configFileName, row.kind, code);
}

}  // namespace zorsc::common

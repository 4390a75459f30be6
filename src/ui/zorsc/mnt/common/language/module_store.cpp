/*
 * Finds, lists and checks the installed language modules of one driver, in either of two layouts.
 * The constructor reads the layout from the driver's data file once, and the other methods branch
 * on it: the common tree has a folder for each language, while the driver folder tells languages
 * apart by file name. FileName and LanguageOfFile are two sides of one naming rule and have to
 * change together. Queries are not free of effects, since Folder creates what it names in the
 * common tree, and IsComplete and FindFile delete a language there that lacks a file.
 */
#include "common/language/module_store.h"

#include <algorithm>

#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"
#include "common/driver_info.h"
#include "common/files.h"
#include "common/shared_folders.h"

namespace zorsc::common {
namespace {

// A model has the modules of a kind when its database has the item. The kinds that are not listed are never required.
struct KindItem {
    std::wstring_view kind;
    WORD item;
};

constexpr KindItem kKindItems[] = {
    {L"ur", 19}, {L"lr", 20}, {L"sr", 81}, {L"mh", 16},  {L"mt", 16},  {L"sh", 11},
    {L"st", 11}, {L"ph", 43}, {L"pt", 43}, {L"ih", 101}, {L"it", 101},
};

bool ModelHas(const PrinterDatabase& database, std::wstring_view kind) {
    const KindItem* row = std::ranges::find(kKindItems, kind, &KindItem::kind);
    return row != std::end(kKindItems) && database.Read(row->item);
}

// A missing item reads as 0, which selects the common tree.
bool UsesDriverFolder(HANDLE printer) {
    const PrinterDatabase database(printer, DatabaseForm::DriverDataFile);
    return database.ReadNumber(DatabaseSelector::Root, kDriverFolderLayoutItem).value_or(0) != 0;
}

template <typename LanguageOfEntry>
std::optional<std::vector<LANGID>> ListLanguages(const Path& pattern, LanguageOfEntry languageOfEntry) {
    FolderListing entry(pattern);
    if (!entry) return std::nullopt;

    std::vector<LANGID> languages;
    // The count is tested first, so the search stops at the limit without fetching another entry.
    // Entries that yield no language do not count towards it.
    while (languages.size() < kMaxInstalledLanguages && entry.Next()) {
        if (const std::optional<LANGID> language = languageOfEntry(entry)) languages.push_back(*language);
    }
    return languages;
}

std::optional<LANGID> LanguageOfFolder(const FolderListing& entry) noexcept {
    if (!entry.IsFolder() || entry.Name().size() != kLanguageCodeLength) return std::nullopt;
    return LanguageOf(LanguageCode(entry.Name()).c_str());
}

// Reads the code that follows the seven characters of the base name. ABCurFG0411.dll gives 0411,
// and ABCurFG.dll, with nothing after the base name, counts as English.
std::optional<LANGID> LanguageOfFile(const FolderListing& entry) noexcept {
    const std::wstring_view stem = entry.Name().substr(0, entry.Name().rfind(L'.'));
    if (entry.IsFolder() || stem.size() < kBaseNameLength) return std::nullopt;
    const LanguageCode code(stem.substr(kBaseNameLength, kLanguageCodeLength));
    return code ? LanguageOf(code.c_str()) : kEnglish;
}

}  // namespace

Path DriverV3Folder() noexcept {
    constexpr DWORD kLevel = 1;

    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    auto* bytes = reinterpret_cast<BYTE*>(folder);
    // The size is passed in bytes, not characters. The null server and environment stand for the
    // local machine and its own environment.
    if (!GetPrinterDriverDirectoryW(nullptr, nullptr, kLevel, bytes, sizeof folder, &needed)) return {};
    return Path(TerminatedText(folder)) / L"3";
}

ModuleStore::ModuleStore(HANDLE printer) : ModuleStore(printer, DriverNameOf(printer)) {}

ModuleStore::ModuleStore(HANDLE printer, std::wstring driverName)
    : m_printer(printer), m_driverName(std::move(driverName)), m_inDriverFolder(UsesDriverFolder(printer)) {}

Path ModuleStore::Root() const noexcept {
    return m_inDriverFolder ? DriverV3Folder() : Created(SharedRoot());
}

Path ModuleStore::Folder(LANGID language) const noexcept {
    return m_inDriverFolder ? Root() : Created(Root() / CodeOf(language));
}

Path ModuleStore::SharedRoot() const noexcept {
    return DriverDataFolder(m_driverName.c_str()) / L"LanguageModules";
}

// In the driver folder Japanese gets ABCurFG0411.dll and English plain ABCurFG.dll. In the common
// tree each language has plain names, because the folder already carries the code.
Path ModuleStore::FileName(const ModuleNames& names, const LanguageModuleEntry& row, LANGID language) const noexcept {
    return m_inDriverFolder && language != kEnglish ? names.Installed(row, CodeOf(language)) : names.Installed(row);
}

std::optional<std::vector<LANGID>> ModuleStore::Languages() const {
    if (!m_inDriverFolder) return ListLanguages(Root() / L"????", LanguageOfFolder);
    const std::optional<ModuleNames> names = ModuleNames::Of(m_printer);
    if (!names) return std::nullopt;
    return ListLanguages(Root() / names->Installed(names->UiRow(), L"*"), LanguageOfFile);
}

LANGID ModuleStore::Related(LANGID language) const {
    for (const LANGID installed : Languages().value_or(std::vector<LANGID>())) {
        // An exact match gets no preference: for 0409, an installed 0809 is returned if it is
        // listed first, as both have the primary language 09.
        if (PRIMARYLANGID(installed) == PRIMARYLANGID(language)) return installed;
    }
    return kNoLanguage;
}

bool ModuleStore::IsComplete(LANGID language) const {
    const PrinterDatabase database(m_printer);
    const std::optional<ModuleNames> names = ModuleNames::Of(m_printer);
    // In the common tree this creates the folder of a language that is not installed. The empty
    // folder goes again through Discard when the first required module is found missing.
    const Path folder = names ? Folder(language) : Path();
    if (!database || !names || !folder) return false;

    for (const LanguageModuleEntry& row : names->Rows()) {
        if (!ModelHas(database, row.kind)) continue;
        const Path file = folder / FileName(*names, row, language);
        if (IsFileReadable(file.c_str())) continue;
        // An empty path means that the name could not be built, which says nothing about the
        // installed files, so the folder is kept.
        if (file) Discard(folder);
        return false;
    }
    return true;
}

LANGID ModuleStore::Nearest(LANGID language) const {
    return IsComplete(language) ? language : Related(language);
}

Path ModuleStore::FindFile(LANGID language, std::wstring_view name) const noexcept {
    const Path folder = Folder(language);
    // The operator / binds before +, so the code and extension are appended to the file name. In
    // the driver folder, ABCurFG.dll for 0411 becomes ABCurFG0411.DLL.
    const Path file =
        m_inDriverFolder ? folder / name.substr(0, kBaseNameLength) + CodeOf(language) + L".DLL" : folder / name;
    if (IsFileReadable(file.c_str())) return file;
    if (file) Discard(folder);
    return {};
}

void ModuleStore::Discard(const Path& folder) const noexcept {
    if (!m_inDriverFolder) DeleteFolderTree(folder.c_str());
}

}  // namespace zorsc::common

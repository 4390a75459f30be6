/*
 * Compares the two numbers in a language module's strings with what a caller or the printer
 * database requires. CheckModuleVersion judges one file, and HoldsIncompatibleModule applies it to
 * the user-interface module in each language folder under the store's root until one has a wrong
 * number. HasIncompatibleLanguageModule wraps that for a printer handle and answers no when an
 * exception occurs.
 */
#include "common/language/module_version.h"

#include "base/guard.h"
#include "base/text.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"
#include "common/files.h"
#include "common/language/module_store.h"
#include "common/string_resources.h"

namespace zorsc::common {
namespace {

constexpr DWORD kUiInterface = 45;
constexpr DWORD kUiInterfaceString = 30003;
constexpr DWORD kUiVersionString = 30001;

std::optional<DWORD> ReadNumber(const UniqueModule& module, DWORD id) noexcept {
    constexpr size_t kMaxLength = 31;
    return ParseDecimal(ReadString<kMaxLength>(module.get(), id).c_str());
}

}  // namespace

ModuleStatus CheckModuleVersion(const ModuleVersionRequirement* requirement, const wchar_t* path) noexcept {
    constexpr DWORD kHundred = 100;

    if (!requirement) return ModuleStatus::Unusable;
    const UniqueModule module = LoadResources(Path(ViewOf(path)));
    const std::optional<DWORD> first = ReadNumber(module, requirement->firstString);
    const std::optional<DWORD> second = ReadNumber(module, requirement->secondString);
    if (!first || !second) return ModuleStatus::Unusable;

    const DWORD minimum = requirement->minimumSecond;
    // The integer division compares the hundreds. With a minimum of 512, the numbers 512 to 599
    // fit, while 511 is too low and 600 belongs to the next hundred.
    const bool secondFits = *second >= minimum && *second / kHundred == minimum / kHundred;
    if (*first == requirement->expectedFirst) return secondFits ? ModuleStatus::Compatible : ModuleStatus::SecondWrong;
    return secondFits ? ModuleStatus::FirstWrong : ModuleStatus::BothWrong;
}

BOOL HasIncompatibleLanguageModule(HANDLE printer) noexcept {
    return Guarded(false, [&] { return HoldsIncompatibleModule(ModuleStore(printer)); });
}

bool HoldsIncompatibleModule(const ModuleStore& store) {
    const std::optional<ModuleNames> names = ModuleNames::Of(store.Printer());
    const DatabaseItem item = PrinterDatabase(store.Printer()).Read(kMinimumModuleVersionItem);
    const auto minimum = item.Elements<DWORD>();
    // Without a minimum in the database there is nothing to compare with, so no module counts as
    // incompatible.
    if (!names || minimum.empty()) return false;

    const ModuleVersionRequirement requirement = {kUiInterface, kUiInterfaceString, minimum.front(), kUiVersionString};
    const Path root = store.Root();
    for (FolderListing entry(root / L"????"); entry.Next();) {
        if (!entry.IsFolder() || entry.Name().size() != kLanguageCodeLength) continue;
        const Path module = root / entry.Name() / names->Installed(names->UiRow());
        const ModuleStatus status = CheckModuleVersion(&requirement, module.c_str());
        // An unusable module is passed over, because only a number that was read and is wrong
        // counts here. Missing files are the concern of ModuleStore::IsComplete.
        if (status != ModuleStatus::Compatible && status != ModuleStatus::Unusable) return true;
    }
    return false;
}

}  // namespace zorsc::common

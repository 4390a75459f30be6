#include "common/database/lists.h"

#include <algorithm>

#include "base/guard.h"
#include "common/database/item_tables.h"
#include "common/database/printer_database.h"

namespace zorsc::common {
namespace {

using List = std::span<const DatabaseListEntry>;

template <typename Wanted>
DatabaseListEntry* CopyEntries(List list, Wanted wanted, DWORD& count) noexcept {
    const auto found = static_cast<DWORD>(std::ranges::count_if(list, wanted));
    GlobalPtr<DatabaseListEntry> copy = AllocGlobal<DatabaseListEntry>(found);
    if (!copy) return nullptr;
    std::ranges::copy_if(list, copy.get(), wanted);
    count = found;
    return copy.release();
}

DatabaseListEntry* Intersect(List a, List b, DWORD& count) noexcept {
    const auto occursInA = [&](const DatabaseListEntry& entry) {
        return std::ranges::find(a, entry.key, &DatabaseListEntry::key) != a.end();
    };
    return CopyEntries(b, occursInA, count);
}

}  // namespace

DatabaseListEntry* IntersectDatabaseLists(const DatabaseListEntry* a, DWORD countA, const DatabaseListEntry* b,
                                          DWORD countB, DWORD* count) noexcept {
    if (!a || !b || !count || countA == kUnknownItemCount || countB == kUnknownItemCount) return nullptr;
    return Intersect({a, countA}, {b, countB}, *count);
}

DatabaseListEntry* GetDatabaseItemIntersection(WORD itemA, WORD itemB, HANDLE printer, void* /*reserved*/,
                                               const PrinterDatabaseHandle* handle, void* extra,
                                               DWORD* count) noexcept {
    if (!count) return nullptr;
    return Guarded(nullptr, [&] {
        const PrinterDatabase database(printer, DatabaseForm::DriverDataFile, handle);
        const DatabaseItem readB = database.Read(itemB, {extra});
        const DatabaseItem readA = database.Read(itemA, {extra});
        const List a = readA.Elements<DatabaseListEntry>();
        const List b = readB.Elements<DatabaseListEntry>();

        const auto all = [](const DatabaseListEntry&) { return true; };
        return b.empty() ? CopyEntries(a, all, *count) : Intersect(a, b, *count);
    });
}

}  // namespace zorsc::common

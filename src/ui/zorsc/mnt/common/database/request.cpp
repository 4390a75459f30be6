#include "common/database/request.h"

namespace zorsc::common {
namespace {

constexpr DWORD kRequestRevision = 3;

struct SectionRule {
    DatabaseSection section;
    DatabaseSelector selector;
    WORD firstItem;
    WORD lastItem;
    DatabaseEntryPoint* PrinterDatabaseHandle::*entryPoint;
    DWORD productCode;
    DWORD driverCode;
    bool takesArgument;
    DWORD flag;
};

using Section = DatabaseSection;
using Selector = DatabaseSelector;
using Handle = PrinterDatabaseHandle;

constexpr SectionRule kSections[] = {
    {Section::Root, Selector::Root, 0x0001, 0x0FFF, &Handle::LQD_Access2RootDataBase, 1, 5, true, 1},
    {Section::Drv, Selector::Drv, 0x1001, 0x1FFF, &Handle::LQD_Access2DrvDataBase, 217, 217, true, 1},
    {Section::Mnt, Selector::Mnt, 0x3001, 0x3FFF, &Handle::LQD_Access2MntDataBase, 1, 1, true, 0},
    {Section::ZQ, Selector::ZQ, 0x4001, 0x4FFF, &Handle::LQD_Access2ZQDataBase, 3, 4, false, 0},
};

template <typename Matches>
const SectionRule* FindRule(Matches matches) noexcept {
    for (const SectionRule& rule : kSections) {
        if (matches(rule)) return &rule;
    }
    return nullptr;
}

const SectionRule* RuleOf(DatabaseSection section) noexcept {
    return FindRule([&](const SectionRule& rule) { return rule.section == section; });
}

}  // namespace

BOOL BuildDatabaseRequest(DatabaseRequest* request, DatabaseSection section, HANDLE printer,
                          const PrinterDatabaseHandle* handle, void* extra) noexcept {
    return FillRequest(request, DatabaseForm::ProductModule, section, printer, handle, {extra});
}

BOOL BuildDatabaseRequestBasic(DatabaseRequest* request, DatabaseSection section, HANDLE printer,
                               const PrinterDatabaseHandle* handle, void* extra) noexcept {
    return FillRequest(request, DatabaseForm::DriverDataFile, section, printer, handle, {extra});
}

BOOL BuildDatabaseRequestEx(DatabaseRequest* request, DatabaseSection section, HANDLE printer, ULONGLONG argument,
                            const PrinterDatabaseHandle* handle, void* extra, ULONGLONG longValue,
                            DWORD shortValue) noexcept {
    const RequestValues values = {extra, argument, longValue, shortValue};
    return FillRequest(request, DatabaseForm::DriverDataFile, section, printer, handle, values);
}

BOOL BuildDatabaseRequestEx2(DatabaseRequest* request, DatabaseSection section, HANDLE printer, ULONGLONG argument,
                             const PrinterDatabaseHandle* handle, void* extra, ULONGLONG longValue, DWORD shortValue,
                             ULONGLONG flaggedValue) noexcept {
    const RequestValues values = {extra, argument, longValue, shortValue, flaggedValue};
    return FillRequest(request, DatabaseForm::DriverDataFile, section, printer, handle, values);
}

BOOL GetDatabaseSectionOfItem(WORD item, DatabaseSection* section) noexcept {
    const SectionRule* found =
        FindRule([&](const SectionRule& rule) { return rule.firstItem <= item && item <= rule.lastItem; });
    if (!found || !section) return FALSE;
    *section = found->section;
    return TRUE;
}

bool FillRequest(DatabaseRequest* request, DatabaseForm form, DatabaseSection section, HANDLE printer,
                 const PrinterDatabaseHandle* handle, const RequestValues& values) noexcept {
    const SectionRule* rule = RuleOf(section);
    if (!request || !rule) return false;

    *request = {};
    request->size = sizeof *request;
    request->revision = kRequestRevision;
    request->printer = printer;
    request->argument = rule->takesArgument ? values.argument : 0;
    request->modulePath = handle ? handle->path : nullptr;
    request->flag = values.flaggedValue ? rule->flag : 0;
    request->flaggedValue = values.flaggedValue.value_or(0);
    request->code = form == DatabaseForm::ProductModule ? rule->productCode : rule->driverCode;
    request->extra = values.extra;
    request->longValue = values.longValue;
    request->shortValue = values.shortValue;
    return true;
}

std::optional<DatabaseSection> SectionOf(DatabaseSelector selector) noexcept {
    const SectionRule* found = FindRule([&](const SectionRule& rule) { return rule.selector == selector; });
    return found ? std::optional(found->section) : std::nullopt;
}

DatabaseEntryPoint* EntryPointOf(const PrinterDatabaseHandle* handle, DatabaseSection section) noexcept {
    const SectionRule* rule = RuleOf(section);
    return handle && rule ? handle->*rule->entryPoint : nullptr;
}

std::optional<NumberAnswer> AskForNumber(DatabaseForm form, DatabaseSection section, WORD item, HANDLE printer,
                                         const PrinterDatabaseHandle* handle, void* extra) noexcept {
    DatabaseEntryPoint* entryPoint = EntryPointOf(handle, section);
    DatabaseRequest request;
    if (!entryPoint || !FillRequest(&request, form, section, printer, handle, {extra})) return std::nullopt;

    DWORD value = 0;
    DWORD needed = 0;
    const DWORD result = entryPoint(item, &request, sizeof value, &value, &needed);
    if (result != kItemWritten) return NumberAnswer{result, 0};
    if (needed != 0 && needed < sizeof value) return NumberAnswer{kItemUnknown, 0};
    return NumberAnswer{result, value};
}

}  // namespace zorsc::common

#include "common/database/items.h"

#include "base/guard.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"

namespace zorsc::common {
namespace {

using enum DatabaseForm;

void* HandOut(DatabaseForm form, WORD item, DatabaseItem read, DWORD* count) noexcept {
    const auto& countElements = form == ProductModule ? GetDatabaseItemCount : GetDatabaseItemCountEx;
    if (read && count) *count = countElements(item, read.size);
    return read.bytes.release();
}

void* ReadItem(DatabaseForm form, WORD item, HANDLE printer, const PrinterDatabaseHandle* handle,
               const RequestValues& values, DWORD* count) noexcept {
    return Guarded(
        nullptr, [&] { return HandOut(form, item, PrinterDatabase(printer, form, handle).Read(item, values), count); });
}

bool ReadNumber(DatabaseForm form, DatabaseSelector selector, WORD item, HANDLE printer,
                const PrinterDatabaseHandle* handle, void* extra, DWORD* value) noexcept {
    if (!printer || !value) return false;
    const std::optional<DWORD> number =
        Guarded({}, [&] { return PrinterDatabase(printer, form, handle).ReadNumber(selector, item, extra); });
    if (number) *value = *number;
    return number.has_value();
}

}  // namespace

void* GetDatabaseItem(WORD item, HANDLE printer, void* /*reserved*/, const PrinterDatabaseHandle* handle, void* extra,
                      DWORD* count) noexcept {
    return ReadItem(ProductModule, item, printer, handle, {extra}, count);
}

void* GetDatabaseItemBasic(WORD item, HANDLE printer, void* /*reserved*/, const PrinterDatabaseHandle* handle,
                           void* extra, DWORD* count) noexcept {
    return ReadItem(DriverDataFile, item, printer, handle, {extra}, count);
}

void* GetDatabaseItemEx(WORD item, HANDLE printer, ULONGLONG argument, void* /*reserved*/,
                        const PrinterDatabaseHandle* handle, void* extra, DWORD* count, ULONGLONG longValue,
                        DWORD shortValue) noexcept {
    return ReadItem(DriverDataFile, item, printer, handle, {extra, argument, longValue, shortValue}, count);
}

void* GetDatabaseItemEx2(WORD item, HANDLE printer, ULONGLONG argument, void* /*reserved*/,
                         const PrinterDatabaseHandle* handle, void* extra, DWORD* count, ULONGLONG longValue,
                         DWORD shortValue, ULONGLONG flaggedValue) noexcept {
    const RequestValues values = {extra, argument, longValue, shortValue, flaggedValue};
    return ReadItem(DriverDataFile, item, printer, handle, values, count);
}

int QueryDatabaseItem(WORD item, DatabaseSection section, DatabaseRequest* request, const PrinterDatabaseHandle* handle,
                      void** buffer, DWORD* count) noexcept {
    DatabaseEntryPoint* entryPoint = EntryPointOf(handle, section);
    if (!entryPoint || !request || !buffer) return kQueryInvalidArgument;

    DatabaseItem fetched;
    const int result =
        Guarded(kQueryOutOfMemory, [&] { return static_cast<int>(FetchItem(*entryPoint, item, *request, fetched)); });
    *buffer = HandOut(DriverDataFile, item, std::move(fetched), count);
    return result;
}

BOOL GetDatabaseDword(DatabaseSelector selector, WORD item, HANDLE printer, void* /*reserved*/,
                      const PrinterDatabaseHandle* handle, void* extra, DWORD* value) noexcept {
    return ReadNumber(ProductModule, selector, item, printer, handle, extra, value);
}

BOOL GetDatabaseDwordEx(DatabaseSelector selector, WORD item, HANDLE printer, void* /*reserved*/,
                        const PrinterDatabaseHandle* handle, void* extra, DWORD* value) noexcept {
    return ReadNumber(DriverDataFile, selector, item, printer, handle, extra, value);
}

DWORD ReadDatabaseItem325(HANDLE printer) noexcept {
    constexpr WORD kItem = 325;
    constexpr DWORD kWhenUnreadable = 1;

    const DatabaseItem item = Guarded({}, [&] { return PrinterDatabase(printer, DriverDataFile).Read(kItem); });
    const auto numbers = item.Elements<DWORD>();
    return numbers.empty() ? kWhenUnreadable : numbers.front();
}

DWORD MapDatabaseErrorCode(HANDLE printer, DWORD code) noexcept {
    constexpr DWORD kRenamedCode = 1701;
    struct CodePair {
        DWORD from;
        DWORD to;
    };

    if (!printer) return 0;
    if (code != kRenamedCode) return code;
    const DatabaseItem item = Guarded({}, [&] { return PrinterDatabase(printer).Read(kErrorCodePairsItem); });
    for (const CodePair& pair : item.Elements<CodePair>()) {
        if (pair.from == code) return pair.to;
    }
    return code;
}

}  // namespace zorsc::common

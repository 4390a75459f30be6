#include "common/database/printer_data.h"

#include <winspool.h>

#include "base/guard.h"
#include "common/database/item_numbers.h"
#include "common/database/printer_database.h"
#include "common/memory.h"

namespace zorsc::common {
namespace {

struct PrinterDataKeyBlock {
    PrinterDataKey key;
    BYTE rest[864];
};
static_assert(sizeof(PrinterDataKeyBlock) == 868);

// The name of the value that holds a setting; empty when the database has none.
std::wstring ValueNameOf(HANDLE printer, PrinterDataKey key) {
    const auto block = AllocGlobalOrThrow<PrinterDataKeyBlock>();
    block->key = key;
    return std::wstring(PrinterDatabase(printer).Read(kPrinterDataNameItem, {block.get()}).Text());
}

}  // namespace

BOOL GetPrinterDataDword(HANDLE printer, PrinterDataKey key, DWORD* value) noexcept {
    if (!value) return FALSE;
    const std::optional<DWORD> setting = Guarded({}, [&] { return ReadPrinterSetting(printer, key); });
    if (setting) *value = *setting;
    return setting.has_value();
}

BOOL SetPrinterDataDword(HANDLE printer, PrinterDataKey key, DWORD value) noexcept {
    return Guarded(false, [&] { return WritePrinterSetting(printer, key, value); });
}

BOOL QueryPrinterDataDword(HANDLE printer, const wchar_t* name, DWORD* value) noexcept {
    if (!printer || !name || !value) return FALSE;
    DWORD number = 0;
    DWORD type = REG_NONE;
    DWORD size = 0;
    const DWORD status = GetPrinterDataW(printer, const_cast<wchar_t*>(name), &type, reinterpret_cast<BYTE*>(&number),
                                         sizeof number, &size);
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof number) return FALSE;
    *value = number;
    return TRUE;
}

std::optional<DWORD> ReadPrinterSetting(HANDLE printer, PrinterDataKey key) {
    const std::wstring name = ValueNameOf(printer, key);
    DWORD value = 0;
    if (name.empty() || !QueryPrinterDataDword(printer, name.c_str(), &value)) return std::nullopt;
    return value;
}

bool WritePrinterSetting(HANDLE printer, PrinterDataKey key, DWORD value) {
    std::wstring name = ValueNameOf(printer, key);
    if (name.empty()) return false;
    auto* bytes = reinterpret_cast<BYTE*>(&value);
    return SetPrinterDataW(printer, name.data(), REG_DWORD, bytes, sizeof value) == ERROR_SUCCESS;
}

}  // namespace zorsc::common

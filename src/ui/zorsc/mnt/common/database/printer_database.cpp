#include "common/database/printer_database.h"

#include "common/database/handle.h"
#include "common/memory.h"

namespace zorsc::common {

DWORD FetchItem(DatabaseEntryPoint& entryPoint, WORD item, DatabaseRequest& request, DatabaseItem& fetched) {
    DWORD size = 0;
    DWORD result = entryPoint(item, &request, 0, nullptr, &size);
    if (result != kItemNeedsRoom || size == 0) return result;

    GlobalPtr<BYTE> bytes = AllocGlobalOrThrow<BYTE>(size);
    DWORD needed = size;
    result = entryPoint(item, &request, size, bytes.get(), &needed);
    if (result == kItemWritten) fetched = {std::move(bytes), size};
    return result;
}

PrinterDatabase::PrinterDatabase(HANDLE printer, DatabaseForm form, const PrinterDatabaseHandle* lent)
    : m_printer(printer), m_form(form), m_handle(lent ? lent : &m_own) {
    if (!lent) OpenDatabase(form, printer, m_own);
}

PrinterDatabase::~PrinterDatabase() {
    UnloadPrinterDatabase(&m_own);
}

DatabaseItem PrinterDatabase::Read(WORD item, const RequestValues& values) const {
    DatabaseSection section = {};
    if (!GetDatabaseSectionOfItem(item, &section)) return {};

    DatabaseEntryPoint* entryPoint = EntryPointOf(m_handle, section);
    DatabaseRequest request;
    if (!entryPoint || !FillRequest(&request, m_form, section, m_printer, m_handle, values)) return {};

    DatabaseItem fetched;
    FetchItem(*entryPoint, item, request, fetched);
    return fetched;
}

std::optional<DWORD> PrinterDatabase::ReadNumber(DatabaseSelector selector, WORD item, void* extra) const noexcept {
    const std::optional<DatabaseSection> section = SectionOf(selector);
    const auto answer = section ? AskForNumber(m_form, *section, item, m_printer, m_handle, extra) : std::nullopt;
    if (!answer) return std::nullopt;

    const DWORD result = answer->result;
    if (result != kItemWritten && result != kItemUnknown && result != kItemNotOnModel) return std::nullopt;
    return answer->value;
}

}  // namespace zorsc::common

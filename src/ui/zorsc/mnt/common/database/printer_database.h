#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <string_view>

#include "base/global_memory.h"
#include "common/database/request.h"
#include "common/paths.h"

namespace zorsc::common {

// An item as it was read. It is walked by its size, whatever its element count says.
struct DatabaseItem {
    explicit operator bool() const noexcept { return bytes != nullptr; }

    template <typename Element>
    std::span<const Element> Elements() const noexcept {
        return {reinterpret_cast<const Element*>(bytes.get()), size / sizeof(Element)};
    }

    // Empty for an item that is missing or not terminated; otherwise a NUL follows it.
    std::wstring_view Text() const noexcept { return TerminatedText(Elements<wchar_t>()); }

    GlobalPtr<BYTE> bytes;
    DWORD size = 0;
};

// Asks for an item's size and then for the item, and gives the entry point's last answer.
DWORD FetchItem(DatabaseEntryPoint& entryPoint, WORD item, DatabaseRequest& request, DatabaseItem& fetched);

// A printer's database for the length of a scope. One that could not be opened has no items.
class PrinterDatabase {
public:
    // Opens the database, unless it is lent a handle.
    explicit PrinterDatabase(HANDLE printer, DatabaseForm form = DatabaseForm::ProductModule,
                             const PrinterDatabaseHandle* lent = nullptr);
    PrinterDatabase(const PrinterDatabase&) = delete;
    PrinterDatabase& operator=(const PrinterDatabase&) = delete;
    ~PrinterDatabase();

    explicit operator bool() const noexcept { return Module() != nullptr; }
    HMODULE Module() const noexcept { return m_handle->module; }

    DatabaseItem Read(WORD item, const RequestValues& values = {}) const;

    // 0 when the model has no such item.
    std::optional<DWORD> ReadNumber(DatabaseSelector selector, WORD item, void* extra = nullptr) const noexcept;

private:
    HANDLE m_printer;
    DatabaseForm m_form;
    PrinterDatabaseHandle m_own = {};
    const PrinterDatabaseHandle* m_handle;
};

}  // namespace zorsc::common

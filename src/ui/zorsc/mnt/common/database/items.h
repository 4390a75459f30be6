#pragma once

// Reading items. With a null handle a reader opens the database for that one call. An item comes in a buffer that the
// caller releases with FreeGlobalBuffer, or is null; its count, which need not be asked for, may be kUnknownItemCount.

#include <windows.h>

#include "common/database/item_tables.h"
#include "common/database/request.h"

namespace zorsc::common {

void* GetDatabaseItem(WORD item, HANDLE printer, void* reserved, const PrinterDatabaseHandle* handle, void* extra,
                      DWORD* count) noexcept;
void* GetDatabaseItemBasic(WORD item, HANDLE printer, void* reserved, const PrinterDatabaseHandle* handle, void* extra,
                           DWORD* count) noexcept;
void* GetDatabaseItemEx(WORD item, HANDLE printer, ULONGLONG argument, void* reserved,
                        const PrinterDatabaseHandle* handle, void* extra, DWORD* count, ULONGLONG longValue,
                        DWORD shortValue) noexcept;
void* GetDatabaseItemEx2(WORD item, HANDLE printer, ULONGLONG argument, void* reserved,
                         const PrinterDatabaseHandle* handle, void* extra, DWORD* count, ULONGLONG longValue,
                         DWORD shortValue, ULONGLONG flaggedValue) noexcept;

inline constexpr int kQueryOutOfMemory = -1;
inline constexpr int kQueryInvalidArgument = -6;

// Reads an item with the caller's own request. Gives one of the two results above, or else the entry point's.
int QueryDatabaseItem(WORD item, DatabaseSection section, DatabaseRequest* request, const PrinterDatabaseHandle* handle,
                      void** buffer, DWORD* count) noexcept;

// An item of four bytes, from the section that is selected. They succeed with 0 when the model has no such item.
BOOL GetDatabaseDword(DatabaseSelector selector, WORD item, HANDLE printer, void* reserved,
                      const PrinterDatabaseHandle* handle, void* extra, DWORD* value) noexcept;
BOOL GetDatabaseDwordEx(DatabaseSelector selector, WORD item, HANDLE printer, void* reserved,
                        const PrinterDatabaseHandle* handle, void* extra, DWORD* value) noexcept;

// The item's first number, or 1 when it cannot be read.
DWORD ReadDatabaseItem325(HANDLE printer) noexcept;

// What the model calls an error code. Only one code can have another name; without a printer the result is 0.
DWORD MapDatabaseErrorCode(HANDLE printer, DWORD code) noexcept;

}  // namespace zorsc::common

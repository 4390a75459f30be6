#pragma once

// Items that are lists. Each result is null or a buffer that the caller releases with FreeGlobalBuffer.

#include <windows.h>

#include "common/database/request.h"

namespace zorsc::common {

struct DatabaseListEntry {
    DWORD key;
    DWORD values[4];
};
static_assert(sizeof(DatabaseListEntry) == 20);

// The entries of B whose keys occur in A, in B's order. A list whose count is kUnknownItemCount has no entries.
DatabaseListEntry* IntersectDatabaseLists(const DatabaseListEntry* a, DWORD countA, const DatabaseListEntry* b,
                                          DWORD countB, DWORD* count) noexcept;

// The same for two items of the driver's data file; all of A when B is missing or empty.
DatabaseListEntry* GetDatabaseItemIntersection(WORD itemA, WORD itemB, HANDLE printer, void* reserved,
                                               const PrinterDatabaseHandle* handle, void* extra, DWORD* count) noexcept;

}  // namespace zorsc::common

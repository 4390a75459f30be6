#pragma once

// Opening and closing the printer database. A handle that could not be opened is left closed.

#include <windows.h>

#include "common/database/request.h"

namespace zorsc::common {

// Both fill the caller's handle, and UnloadPrinterDatabase releases its module.
BOOL OpenPrinterDatabase(HANDLE printer, void* reserved, PrinterDatabaseHandle* handle) noexcept;
BOOL OpenPrinterDatabaseFromDriver(HANDLE printer, void* reserved, PrinterDatabaseHandle* handle) noexcept;
void UnloadPrinterDatabase(PrinterDatabaseHandle* handle) noexcept;

// A new handle on the driver's data file, or null. ClosePrinterDatabase releases its module and the handle itself.
PrinterDatabaseHandle* OpenPrinterDatabaseHandle(HANDLE printer, void* reserved) noexcept;
void ClosePrinterDatabase(PrinterDatabaseHandle* handle) noexcept;

// Fills a handle for a module that the caller has loaded. A null path stands for the driver's data file.
BOOL AttachPrinterDatabase(HANDLE printer, void* reserved, HMODULE module, const wchar_t* path,
                           PrinterDatabaseHandle* handle) noexcept;

enum class DatabaseVersion : int { Unsupported = -1, Unknown = 0, Supported = 1 };

// A version is supported when it is of the same hundreds as `supported` and no later.
DatabaseVersion CheckDatabaseVersion(HANDLE printer, const PrinterDatabaseHandle* handle, int supported,
                                     WORD item) noexcept;
DatabaseVersion CheckDatabaseVersionEx(HANDLE printer, const PrinterDatabaseHandle* handle, int supported,
                                       WORD item) noexcept;

bool OpenDatabase(DatabaseForm form, HANDLE printer, PrinterDatabaseHandle& handle);

}  // namespace zorsc::common

#pragma once

// The printer database is a module of the maker's that answers numbered items. These are the terms on which it is
// asked. The functions whose names end in Basic, Ex or Ex2 speak to a driver's data file, the others to the module in
// the product's folder.

#include <windows.h>

#include <cstddef>
#include <optional>

namespace zorsc::common {

enum class DatabaseForm { ProductModule, DriverDataFile };

enum class DatabaseSection : DWORD { Root = 0, Drv = 1, Mnt = 2, ZQ = 4 };

// The readers of numbers count the sections in a way of their own.
enum class DatabaseSelector : DWORD { Root = 1, Drv = 2, ZQ = 3, Mnt = 4 };

struct DatabaseRequest {
    DWORD size;
    DWORD revision;
    HANDLE printer;
    ULONGLONG argument;
    const wchar_t* modulePath;
    DWORD flag;
    DWORD reserved1;
    ULONGLONG flaggedValue;
    DWORD code;
    DWORD reserved2;
    void* extra;
    ULONGLONG reserved3;
    ULONGLONG longValue;
    DWORD shortValue;
    DWORD reserved4[3];
};
static_assert(sizeof(DatabaseRequest) == 96 && offsetof(DatabaseRequest, code) == 48);

using DatabaseEntryPoint = DWORD WINAPI(WORD item, DatabaseRequest* request, DWORD size, void* buffer, DWORD* needed);

// What an entry point answers; anything else is a failure.
inline constexpr DWORD kItemWritten = 0;
inline constexpr DWORD kItemUnknown = 1;
inline constexpr DWORD kItemNeedsRoom = 2;
inline constexpr DWORD kItemNotOnModel = 3;

struct PrinterDatabaseHandle {
    DatabaseEntryPoint* LQD_Access2RootDataBase;
    DatabaseEntryPoint* LQD_Access2DrvDataBase;
    DatabaseEntryPoint* LQD_Access2MntDataBase;
    DatabaseEntryPoint* LQD_Access2ZQDataBase;
    HMODULE module;
    wchar_t path[MAX_PATH];
};

// Each fails for a null request and for a section that does not exist.
BOOL BuildDatabaseRequest(DatabaseRequest* request, DatabaseSection section, HANDLE printer,
                          const PrinterDatabaseHandle* handle, void* extra) noexcept;
BOOL BuildDatabaseRequestBasic(DatabaseRequest* request, DatabaseSection section, HANDLE printer,
                               const PrinterDatabaseHandle* handle, void* extra) noexcept;
BOOL BuildDatabaseRequestEx(DatabaseRequest* request, DatabaseSection section, HANDLE printer, ULONGLONG argument,
                            const PrinterDatabaseHandle* handle, void* extra, ULONGLONG longValue,
                            DWORD shortValue) noexcept;
BOOL BuildDatabaseRequestEx2(DatabaseRequest* request, DatabaseSection section, HANDLE printer, ULONGLONG argument,
                             const PrinterDatabaseHandle* handle, void* extra, ULONGLONG longValue, DWORD shortValue,
                             ULONGLONG flaggedValue) noexcept;

BOOL GetDatabaseSectionOfItem(WORD item, DatabaseSection* section) noexcept;

// What a caller adds to a request.
struct RequestValues {
    void* extra = nullptr;
    ULONGLONG argument = 0;
    ULONGLONG longValue = 0;
    DWORD shortValue = 0;
    std::optional<ULONGLONG> flaggedValue = {};
};

bool FillRequest(DatabaseRequest* request, DatabaseForm form, DatabaseSection section, HANDLE printer,
                 const PrinterDatabaseHandle* handle, const RequestValues& values) noexcept;

std::optional<DatabaseSection> SectionOf(DatabaseSelector selector) noexcept;

// Null for a section that does not exist and for a handle that is null or not open.
DatabaseEntryPoint* EntryPointOf(const PrinterDatabaseHandle* handle, DatabaseSection section) noexcept;

struct NumberAnswer {
    DWORD result;
    DWORD value;  // 0 unless the item was written.
};

// Asks an entry point for an item of four bytes. One that says that it wrote fewer counts as unknown.
std::optional<NumberAnswer> AskForNumber(DatabaseForm form, DatabaseSection section, WORD item, HANDLE printer,
                                         const PrinterDatabaseHandle* handle, void* extra) noexcept;

}  // namespace zorsc::common

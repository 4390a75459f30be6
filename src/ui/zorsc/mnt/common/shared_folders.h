#pragma once

// The folder trees that all users of the machine share. Their output sizes are in bytes.

#include <windows.h>

#include "common/bounded_text.h"

namespace zorsc::common {

enum class CommonFolderLevel : DWORD {
    Maker = 0,     // OrviaKX; the tree on the Windows drive does not have it.
    Printers = 1,  // QVPrinter, or KXPrinter on the Windows drive.
    System = 2,    // ZOR and the name of the Windows folder.
    Driver = 3,    // The caller's name without its trailing blanks. One that is no plain name counts as missing.
};

enum class FolderResult : int {
    Success = 0,
    OutputTooSmall = -1,
    CannotCreate = -2,
    Failure = -3,
};

// The flag that has each missing level created and hidden.
inline constexpr DWORD kCreateFolders = 1;

// The tree in the common application-data folder, to which every user may write.
FolderResult GetCommonDataFolderEx(const wchar_t* name, wchar_t* output, DWORD outputSize, CommonFolderLevel level,
                                   DWORD flags) noexcept;

// The same, always creating.
FolderResult GetCommonDataFolder(const wchar_t* name, wchar_t* output, DWORD outputSize,
                                 CommonFolderLevel level) noexcept;

FolderResult GetWindowsDriveFolder(const wchar_t* name, wchar_t* output, DWORD outputSize, CommonFolderLevel level,
                                   DWORD flags) noexcept;

// Always creates.
FolderResult GetProductDataFolder(wchar_t* output, DWORD outputSize) noexcept;

// Each deletes a driver's folder with its contents, and then the levels above it that are empty.
void RemoveCommonDataTree(const wchar_t* name) noexcept;
void RemoveWindowsDriveTree(const wchar_t* name) noexcept;
void RemoveCommonFolders(const wchar_t* name) noexcept;

// A driver's folder in the common tree, created.
Path DriverDataFolder(const wchar_t* driverName) noexcept;

}  // namespace zorsc::common

#pragma once

#include <windows.h>

namespace zorsc::cmdmng {

BOOL CmUtil_IsDirectory(const wchar_t* path) noexcept;

// Whether it can be opened for reading.
BOOL CmUtil_FileExists(const wchar_t* path) noexcept;

// Creates or overwrites the file.
BOOL CmUtil_WriteFileData(const wchar_t* path, const void* bytes, DWORD size) noexcept;

// Without a buffer, stores the file's size. With one of `*size` bytes, reads the whole file and leaves `*size` alone.
BOOL CmUtil_ReadFileData(const wchar_t* path, void* buffer, int* size) noexcept;

}  // namespace zorsc::cmdmng

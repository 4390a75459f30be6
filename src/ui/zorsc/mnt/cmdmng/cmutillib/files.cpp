#include "cmdmng/cmutillib/files.h"

#include <climits>

#include "base/handle.h"

namespace zorsc::cmdmng {
namespace {

UniqueFile OpenToRead(const wchar_t* path) noexcept {
    if (!path) return {};
    return UniqueFile(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

BOOL CmUtil_IsDirectory(const wchar_t* path) noexcept {
    const DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    return attributes == INVALID_FILE_ATTRIBUTES ? FALSE : static_cast<BOOL>(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CmUtil_FileExists(const wchar_t* path) noexcept {
    return static_cast<bool>(OpenToRead(path));
}

BOOL CmUtil_WriteFileData(const wchar_t* path, const void* bytes, DWORD size) noexcept {
    if (!path) return FALSE;
    const UniqueFile file(
        CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes, size, &written, nullptr) && written == size;
}

BOOL CmUtil_ReadFileData(const wchar_t* path, void* buffer, int* size) noexcept {
    const UniqueFile file = OpenToRead(path);
    LARGE_INTEGER length = {};
    if (!file || !size || !GetFileSizeEx(file.get(), &length)) return FALSE;
    if (length.QuadPart > (buffer ? *size : INT_MAX)) return FALSE;
    if (!buffer) {
        *size = static_cast<int>(length.QuadPart);
        return TRUE;
    }
    DWORD read = 0;
    return ReadFile(file.get(), buffer, length.LowPart, &read, nullptr) && read == length.LowPart;
}

}  // namespace zorsc::cmdmng

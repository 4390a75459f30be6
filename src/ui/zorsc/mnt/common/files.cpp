#include "common/files.h"

#include <cstring>
#include <utility>

#include "base/text.h"

namespace zorsc::common {
namespace {

UniqueFile OpenForReading(const wchar_t* path, DWORD sharing, DWORD flags = FILE_ATTRIBUTE_NORMAL) noexcept {
    if (ViewOf(path).empty()) return {};
    return UniqueFile(CreateFileW(path, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, flags, nullptr));
}

// Leaves what a link leads to alone.
bool DeleteContents(const Path& folder) noexcept {
    // While the folder is open in this way, nobody can move it away or open it to make a link of it.
    const UniqueFile pin =
        OpenForReading(folder.c_str(), FILE_SHARE_READ, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    if (!pin) return false;

    for (FolderListing entry(folder / L"*.*"); entry.Next();) {
        // Windows drops these from the end of a path, which would then name another entry or the folder itself.
        if (entry.Name().ends_with(L'.') || entry.Name().ends_with(L' ')) return false;
        const Path path = folder / entry.Name();
        if (!path || !(entry.IsFolder() ? DeleteFolderTree(path.c_str()) : DeleteFileW(path.c_str()))) return false;
    }
    return true;
}

// With a separator at its end, the name of a link would stand for the folder that it leads to.
std::wstring_view WithoutTrailingSeparators(std::wstring_view path) noexcept {
    const std::wstring_view trimmed = path.substr(0, path.find_last_not_of(L"\\/") + 1);
    return trimmed.ends_with(L':') ? path : trimmed;
}

}  // namespace

BOOL DeleteFolderTree(const wchar_t* folder) noexcept {
    const Path path(WithoutTrailingSeparators(ViewOf(folder)));
    return path && DeleteContents(path) && RemoveDirectoryW(path.c_str());
}

BOOL SetHiddenAttribute(const wchar_t* path) noexcept {
    const DWORD attributes = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && SetFileAttributesW(path, attributes | FILE_ATTRIBUTE_HIDDEN);
}

BOOL IsExistingDirectory(const wchar_t* path) noexcept {
    const LongPath folder(WithoutTrailingSeparators(ViewOf(path)));
    const DWORD attributes = folder ? GetFileAttributesW(folder.c_str()) : INVALID_FILE_ATTRIBUTES;
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL IsFileReadable(const wchar_t* path) noexcept {
    return static_cast<bool>(OpenForReading(path, FILE_SHARE_READ));
}

BOOL FilesEqual(const wchar_t* first, const wchar_t* second) noexcept {
    constexpr DWORD kBlockSize = 16 * 1024;
    struct Block {
        bool ReadFrom(const UniqueFile& file) { return ReadFile(file.get(), bytes, kBlockSize, &size, nullptr); }
        BYTE bytes[kBlockSize];
        DWORD size;
    };

    const UniqueFile firstFile = OpenForReading(first, FILE_SHARE_READ | FILE_SHARE_WRITE);
    const UniqueFile secondFile = OpenForReading(second, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!firstFile || !secondFile) return FALSE;

    Block a;
    Block b;
    do {
        if (!a.ReadFrom(firstFile) || !b.ReadFrom(secondFile)) return FALSE;
        if (a.size != b.size || std::memcmp(a.bytes, b.bytes, a.size) != 0) return FALSE;
    } while (a.size != 0);
    return TRUE;
}

Path Created(const Path& folder) noexcept {
    if (!folder || !MakeFolder(folder.c_str())) return {};
    return GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT ? Path() : folder;
}

FolderListing::FolderListing(const Path& pattern) noexcept {
    if (!pattern) return;
    m_search.reset(FindFirstFileW(pattern.c_str(), &m_entry));
    m_searched = m_search || GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool FolderListing::Next() noexcept {
    if (!m_search) return false;
    do {
        if (std::exchange(m_started, true) && !FindNextFileW(m_search.get(), &m_entry)) return false;
    } while (Name() == L"." || Name() == L"..");
    return true;
}

}  // namespace zorsc::common

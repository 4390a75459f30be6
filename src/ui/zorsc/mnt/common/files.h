#pragma once

#include <windows.h>

#include <string_view>

#include "base/folder.h"
#include "base/handle.h"
#include "common/bounded_text.h"

namespace zorsc::common {

// Deletes a folder with all that it holds, and stops at the first entry that will not go. A junction or symbolic link
// is removed and never followed, also when it is the folder named.
BOOL DeleteFolderTree(const wchar_t* folder) noexcept;

BOOL SetHiddenAttribute(const wchar_t* path) noexcept;
BOOL IsExistingDirectory(const wchar_t* path) noexcept;

// Whether the file opens for reading while nobody may write to it.
BOOL IsFileReadable(const wchar_t* path) noexcept;

BOOL FilesEqual(const wchar_t* first, const wchar_t* second) noexcept;

// Creates a folder unless it exists, and gives it. Gives no path for a link, through which whoever planted it could
// have files written and deleted elsewhere.
Path Created(const Path& folder) noexcept;

// Walks the entries that match a pattern, without "." and "..", in the order of the file system.
class FolderListing {
public:
    explicit FolderListing(const Path& pattern) noexcept;

    // Whether the folder could be searched, even if nothing matched.
    explicit operator bool() const noexcept { return m_searched; }

    // Moves to the first entry, and then to each further one.
    bool Next() noexcept;

    std::wstring_view Name() const noexcept { return m_entry.cFileName; }
    bool IsFolder() const noexcept { return m_entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

private:
    WIN32_FIND_DATAW m_entry = {};
    UniqueFind m_search;
    bool m_searched = false;
    bool m_started = false;
};

}  // namespace zorsc::common

#pragma once

// Throughout this folder a capacity counts characters with the terminator, and an output without one holds MAX_PATH.

#include <windows.h>

#include <span>
#include <string_view>

#include "common/bounded_text.h"

namespace zorsc::common {

// Copies what follows the last backslash and gives 0. Gives the capacity that it needs when there is no room, and -1
// for a null or empty path.
int GetFileNamePart(const wchar_t* path, wchar_t* output, WORD capacity) noexcept;

// With its trailing backslash.
BOOL GetModuleFolder(HMODULE module, wchar_t* output) noexcept;

BOOL GetModuleSiblingPath(HMODULE module, const wchar_t* fileName, DWORD capacity, wchar_t* output) noexcept;
inline constexpr auto& BuildModuleSiblingPath = GetModuleSiblingPath;

// The file beside `foundFile` when it opens there, else the one beside the module.
BOOL GetCompanionFilePath(HMODULE module, const wchar_t* foundFile, const wchar_t* fileName, wchar_t* output) noexcept;

// Each with its trailing separator.
Path FolderOf(std::wstring_view path) noexcept;
Path ModuleFolder(HMODULE module) noexcept;

// Has GetSystemDirectoryW or one of its kin name its folder.
LongPath SystemFolder(UINT(WINAPI& query)(wchar_t*, UINT)) noexcept;

// Whether a name, put behind a folder, names an entry of that very folder.
bool IsPlainName(std::wstring_view name) noexcept;

// The text before the first NUL of a buffer that came from outside; empty when there is no NUL.
std::wstring_view TerminatedText(std::span<const wchar_t> buffer) noexcept;

}  // namespace zorsc::common

#include "netcore/util/utility.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cstdlib>

#include "base/folder.h"

namespace zorsc::netcore {
namespace {

bool GetModulePath(HMODULE module, CWideString& path) {
    wchar_t name[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    path = name;
    return true;
}

bool GetDirectoryOf(HMODULE module, CWideString& directory) {
    CWideString path, drive, folders, unused;
    if (!GetModulePath(module, path) || !CUtility::SplitPath(path, drive, folders, unused, unused)) return false;
    directory = drive;
    return directory.Append(folders.GetString());
}

}  // namespace

bool CUtility::CombinePath(CWideString& base, const CWideString& part) {
    std::wstring path(base.View());
    if (!path.ends_with(L'\\')) path += L'\\';
    base = path.append(part.View().substr(part.View().starts_with(L'\\') ? 1 : 0));
    return true;
}

bool CUtility::SplitPath(const CWideString& path, CWideString& drive, CWideString& directory, CWideString& fileName,
                         CWideString& extension) {
    struct {
        wchar_t drive[MAX_PATH], directory[MAX_PATH], fileName[MAX_PATH], extension[MAX_PATH];
    } parts = {};
    if (_wsplitpath_s(path.GetString(), parts.drive, MAX_PATH, parts.directory, MAX_PATH, parts.fileName, MAX_PATH,
                      parts.extension, MAX_PATH) != 0) {
        return false;
    }
    drive = parts.drive;
    directory = parts.directory;
    fileName = parts.fileName;
    extension = parts.extension;
    return true;
}

bool CUtility::CreateDirectories(const CWideString& path) {
    CWideString current, directory, unused;
    if (!SplitPath(path, current, directory, unused, unused)) return false;
    if (current.GetLength() == 0 || directory.GetLength() == 0) return false;

    for (int next = 1; next != CWideString::kNotFound;) {
        CWideString level;
        next = directory.Tokenize(next, L"\\", level);
        if (level.GetLength() == 0) continue;
        CombinePath(current, level);
        if (!MakeFolder(current.GetString())) return false;
    }
    return true;
}

bool CUtility::FileExists(const CWideString& path) noexcept {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CUtility::DirectoryExists(const CWideString& path) noexcept {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CUtility::GetModuleDirectory(CWideString& directory) {
    constexpr DWORD kFlags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;

    HMODULE module = nullptr;
    return GetModuleHandleExW(kFlags, reinterpret_cast<const wchar_t*>(&GetModuleDirectory), &module) &&
           GetDirectoryOf(module, directory);
}

bool CUtility::GetExecutablePath(CWideString& path) {
    return GetModulePath(nullptr, path);
}

bool CUtility::GetExecutableDirectory(CWideString& directory) {
    return GetDirectoryOf(nullptr, directory);
}

bool CUtility::GetTempPath(CWideString& directory) {
    wchar_t path[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(std::size(path), path);
    if (length == 0 || length >= std::size(path)) return false;
    directory = path;
    return true;
}

bool CUtility::ExploreFolder(const CWideString& folder) noexcept {
    constexpr INT_PTR kLastErrorCode = 32;

    const HINSTANCE result = ShellExecuteW(nullptr, L"explore", folder.GetString(), nullptr, nullptr, SW_SHOWDEFAULT);
    return reinterpret_cast<INT_PTR>(result) > kLastErrorCode;
}

bool CUtility::ShowOpenFileDialog(HWND owner, CWideString& path, const CWideString& initialDirectory) {
    constexpr DWORD kMaxPathLength = 1024;

    path.Clear();
    wchar_t chosen[kMaxPathLength] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = kMaxPathLength;
    dialog.lpstrInitialDir = initialDirectory.GetString();
    dialog.lpstrTitle = L"BODY にするファイルを選択してください。";
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameW(&dialog)) return false;
    path = chosen;
    return true;
}

}  // namespace zorsc::netcore

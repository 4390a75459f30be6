/*
 * Takes paths apart and builds new ones beside a module or a found file. FolderOf keeps the
 * trailing separator, and ModuleFolder passes it on to the functions that append a file name. A
 * path that does not fit becomes an empty one, never a shortened one.
 */
#include "common/paths.h"

#include "base/text.h"
#include "common/files.h"

namespace zorsc::common {
namespace {

constexpr wchar_t kSeparators[] = L"\\/";

}  // namespace

int GetFileNamePart(const wchar_t* path, wchar_t* output, WORD capacity) noexcept {
    constexpr int kNoPath = -1;

    if (ViewOf(path).empty()) return kNoPath;
    const std::wstring_view name = FileNameOf(path);
    // The terminator is counted: "b.ini" has five characters, so a capacity of 5 is refused and 6
    // is returned.
    if (!output || name.size() >= capacity) return static_cast<int>(name.size() + 1);
    output[name.copy(output, name.size())] = L'\0';
    return 0;
}

BOOL GetModuleFolder(HMODULE module, wchar_t* output) noexcept {
    return module && ModuleFolder(module).CopyTo(output);
}

BOOL GetModuleSiblingPath(HMODULE module, const wchar_t* fileName, DWORD capacity, wchar_t* output) noexcept {
    return module && fileName && (ModuleFolder(module) / fileName).CopyTo(output, capacity);
}

BOOL GetCompanionFilePath(HMODULE module, const wchar_t* foundFile, const wchar_t* fileName, wchar_t* output) noexcept {
    if (!module || !foundFile || !fileName) return FALSE;
    const Path companion = FolderOf(foundFile) / fileName;
    if (IsFileReadable(companion.c_str())) return companion.CopyTo(output);
    // The path beside the module is given without a check that the file opens.
    return GetModuleSiblingPath(module, fileName, MAX_PATH, output);
}

Path FolderOf(std::wstring_view path) noexcept {
    // Without a separator the search gives npos, and adding 1 wraps it to 0, so the folder is
    // empty. In "C:\a\b" the last one is at index 4, which leaves "C:\a\".
    return Path(path.substr(0, path.find_last_of(kSeparators) + 1));
}

Path ModuleFolder(HMODULE module) noexcept {
    wchar_t path[MAX_PATH] = {};
    // A null handle would make Windows name the running program, so it is turned into an empty
    // path here. A result equal to MAX_PATH means that the name was cut off.
    const DWORD length = module ? GetModuleFileNameW(module, path, MAX_PATH) : 0;
    return length < MAX_PATH ? FolderOf({path, length}) : Path();
}

LongPath SystemFolder(UINT(WINAPI& query)(wchar_t*, UINT)) noexcept {
    wchar_t folder[MAX_PATH] = {};
    // These queries return the size they need when the buffer is too small, so a length of
    // MAX_PATH or more means that nothing usable was written.
    const UINT length = query(folder, MAX_PATH);
    return length < MAX_PATH ? LongPath({folder, length}) : LongPath();
}

bool IsPlainName(std::wstring_view name) noexcept {
    // Windows drops trailing dots and blanks, so "..." is no better than ".".
    return name.find_first_not_of(L". ") != name.npos && name.find_first_of(kSeparators) == name.npos;
}

std::wstring_view TerminatedText(std::span<const wchar_t> buffer) noexcept {
    const auto end = std::ranges::find(buffer, L'\0');
    return end == buffer.end() ? std::wstring_view() : std::wstring_view(buffer.begin(), end);
}

}  // namespace zorsc::common

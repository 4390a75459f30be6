/*
 * Builds, creates and removes the nested folders in which drivers keep common data, one tree under
 * the common application data folder and one on the Windows drive. A request is checked first,
 * then its level decides how many names Descend appends to the root, with a callback that may
 * create each folder on the way. Removal locates the same paths without creating them and works
 * from the driver's folder upwards.
 */
#include "common/shared_folders.h"

#include <sddl.h>
#include <shlobj.h>

#include "base/text.h"
#include "base/unique.h"
#include "base/windows_version.h"
#include "common/files.h"
#include "common/paths.h"

namespace zorsc::common {
namespace {

using enum CommonFolderLevel;

// Everyone reads; the system, administrators, users, guests, owners and power users may do anything. Other programs
// rely on this list, so nothing in the tree is ever trusted.
constexpr std::wstring_view kAccessList =
    L"D:(A;OICI;GR;;;WD)(A;OICI;GA;;;SY)(A;OICI;GA;;;BA)(A;OICI;GA;;;BU)(A;OICI;GA;;;BG)(A;OICI;GA;;;CO)"
    L"(A;OICI;GA;;;PU)";
// Added only from Windows XP on, because an account alias that the system does not know makes the
// conversion of the whole list fail.
constexpr std::wstring_view kLocalServiceAccess = L"(A;OICI;GA;;;LS)";

struct DescriptorTraits : NullIsNone<PSECURITY_DESCRIPTOR> {
    // The conversion function allocates the descriptor with LocalAlloc, so LocalFree has to
    // release it.
    static void Close(PSECURITY_DESCRIPTOR descriptor) noexcept { LocalFree(descriptor); }
};
using UniqueDescriptor = Unique<DescriptorTraits>;

UniqueDescriptor MakeSharedDescriptor() noexcept {
    using Sddl = BoundedText<kAccessList.size() + kLocalServiceAccess.size()>;
    const Sddl text = Sddl(kAccessList) + (IsWindowsAtLeast(kWindowsXp) ? kLocalServiceAccess : L"");

    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const BOOL converted =
        ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
    return UniqueDescriptor(converted ? descriptor : nullptr);
}

LongPath ApplicationDataFolder(bool create) noexcept {
    wchar_t folder[MAX_PATH] = {};
    const int id = CSIDL_COMMON_APPDATA | (create ? CSIDL_FLAG_CREATE : 0);
    // Only S_OK will do: S_FALSE is a success code too, but stands for a folder that does not
    // exist.
    if (SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) return {};
    return LongPath(TerminatedText(folder));
}

Path WindowsDrive() noexcept {
    constexpr std::wstring_view kDriveEnd = L":\\";

    const LongPath windows = SystemFolder(GetSystemWindowsDirectoryW);
    // For "C:\WINDOWS" the match is at index 1, and with the two characters of the match the
    // result is "C:\". A path without a drive letter, such as a network path, gives an empty root.
    const size_t end = windows.view().find(kDriveEnd);
    return end == std::wstring_view::npos ? Path() : Path(windows.view().substr(0, end + kDriveEnd.size()));
}

// Windows in "C:\WINDOWS" gives "ZORWINDOWS", so installations in differently named folders get
// separate levels even when they share a drive.
LongPath SystemLevelName() noexcept {
    const LongPath windows = SystemFolder(GetSystemWindowsDirectoryW);
    if (!windows) return {};
    const std::wstring_view name = FileNameOf(windows);
    return LongPath(L"ZOR") + (name == L"." ? L"" : name);
}

// Empty when there is no usable name.
std::wstring_view DriverLevelName(const wchar_t* name) noexcept {
    const std::wstring_view text = ViewOf(name);
    return IsPlainName(text) ? text.substr(0, text.find_last_not_of(L' ') + 1) : std::wstring_view();
}

bool IsValidRequest(const wchar_t* name, const wchar_t* output, CommonFolderLevel level) noexcept {
    // Levels above the driver's need no name, so null is accepted there. Refusing values beyond
    // Driver also keeps the callers' count of names within their arrays.
    return output && (level < Driver || (level == Driver && !DriverLevelName(name).empty()));
}

bool CreateHidden(const wchar_t* folder, SECURITY_ATTRIBUTES* security) noexcept {
    if (!MakeFolder(folder, security)) return false;
    SetHiddenAttribute(folder);
    return true;
}

// A folder that a user has made visible stays so.
bool CreateHiddenIfMissing(const wchar_t* folder, SECURITY_ATTRIBUTES* security) noexcept {
    return IsExistingDirectory(folder) || CreateHidden(folder, security);
}

// Walks down from a root, offering each level to `enter`, and hands the last one out.
template <typename Text, typename Enter>
FolderResult Descend(Text folder, std::span<const std::wstring_view> names, Enter enter, wchar_t* output,
                     DWORD outputSize) noexcept {
    for (const std::wstring_view name : names) {
        folder = folder / name;
        // Joining gives an empty text when the result is too long, and this has to be caught
        // before `enter` is offered a wrong folder.
        if (!folder) return FolderResult::Failure;
        if (!enter(folder.c_str())) return FolderResult::CannotCreate;
    }
    // `outputSize` is in bytes: 520 make 260 characters, which hold a path of 259 and its
    // terminator. The check follows the loop, so folders may already have been created when
    // OutputTooSmall is returned.
    const size_t capacity = outputSize / sizeof(wchar_t);
    if (folder.view().size() >= capacity) return FolderResult::OutputTooSmall;
    folder.CopyTo(output, capacity);
    return FolderResult::Success;
}

void RemoveTree(decltype(GetCommonDataFolderEx)& locate, const wchar_t* name) noexcept {
    wchar_t folder[MAX_PATH] = {};
    const auto find = [&](CommonFolderLevel level) {
        // The flags are 0 so that looking for a folder does not create it.
        return locate(name, folder, sizeof folder, level, 0) == FolderResult::Success;
    };
    // If the driver's own folder cannot be deleted, its parents are not empty either, so there is
    // nothing more to do. An unusable name skips this step, and the shared levels are still tried.
    if (find(Driver) && !DeleteFolderTree(folder)) return;
    for (const CommonFolderLevel level : {System, Printers, Maker}) {
        if (!find(level)) return;
        // RemoveDirectoryW removes only an empty folder, so a level that still holds another
        // driver's data stays. On the Windows drive the loop ends at Maker, which that tree does
        // not have.
        RemoveDirectoryW(folder);
    }
}

}  // namespace

FolderResult GetCommonDataFolderEx(const wchar_t* name, wchar_t* output, DWORD outputSize, CommonFolderLevel level,
                                   DWORD flags) noexcept {
    if (!IsValidRequest(name, output, level)) return FolderResult::Failure;

    const bool create = flags & kCreateFolders;
    const UniqueDescriptor descriptor = create ? MakeSharedDescriptor() : UniqueDescriptor();
    // The attributes merely point to the descriptor, so it has to live until Descend has returned.
    SECURITY_ATTRIBUTES security = {sizeof security, descriptor.get(), FALSE};
    const auto enter = [&](const wchar_t* folder) {
        // Without kCreateFolders nothing is checked on disk, and Success means only that the path
        // was built.
        return !create || CreateHiddenIfMissing(folder, descriptor ? &security : nullptr);
    };

    const LongPath system = SystemLevelName();
    const std::wstring_view names[] = {L"OrviaKX", L"QVPrinter", system, DriverLevelName(name)};
    // A level is the index of its last name, hence the 1 added for the count: Printers takes
    // "OrviaKX" and "QVPrinter".
    return Descend(ApplicationDataFolder(create), {names, static_cast<size_t>(level) + 1}, enter, output, outputSize);
}

FolderResult GetCommonDataFolder(const wchar_t* name, wchar_t* output, DWORD outputSize,
                                 CommonFolderLevel level) noexcept {
    return GetCommonDataFolderEx(name, output, outputSize, level, kCreateFolders);
}

FolderResult GetWindowsDriveFolder(const wchar_t* name, wchar_t* output, DWORD outputSize, CommonFolderLevel level,
                                   DWORD flags) noexcept {
    // This tree has no folder for Maker. Its names begin one level lower, so the level itself is
    // the count below.
    if (level == Maker || !IsValidRequest(name, output, level)) return FolderResult::Failure;

    const auto enter = [&](const wchar_t* folder) {
        // Unlike in the common data tree, CreateHidden runs on each level without first asking
        // whether the folder exists.
        return !(flags & kCreateFolders) || CreateHidden(folder, nullptr);
    };
    const LongPath system = SystemLevelName();
    const std::wstring_view names[] = {L"KXPrinter", system, DriverLevelName(name)};
    return Descend(WindowsDrive(), {names, static_cast<size_t>(level)}, enter, output, outputSize);
}

FolderResult GetProductDataFolder(wchar_t* output, DWORD outputSize) noexcept {
    constexpr std::wstring_view kNames[] = {L"OrviaQVZQ"};

    if (!output) return FolderResult::Failure;
    // Creation is not optional here: on Success the folder was there or has just been made.
    const auto enter = [](const wchar_t* folder) { return CreateHiddenIfMissing(folder, nullptr); };
    return Descend(Path(ApplicationDataFolder(true)), kNames, enter, output, outputSize);
}

void RemoveCommonDataTree(const wchar_t* name) noexcept {
    RemoveTree(GetCommonDataFolderEx, name);
}

void RemoveWindowsDriveTree(const wchar_t* name) noexcept {
    RemoveTree(GetWindowsDriveFolder, name);
}

void RemoveCommonFolders(const wchar_t* name) noexcept {
    RemoveCommonDataTree(name);
    RemoveWindowsDriveTree(name);
}

// Asking for the path also creates any missing levels. A null or unusable name gives an empty
// path, as does a failure on the way.
Path DriverDataFolder(const wchar_t* driverName) noexcept {
    wchar_t folder[MAX_PATH] = {};
    const FolderResult result = GetCommonDataFolder(driverName, folder, sizeof folder, Driver);
    return result == FolderResult::Success ? Path(folder) : Path();
}

}  // namespace zorsc::common

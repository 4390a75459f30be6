#include "common/help/launchers.h"

#include <string>

#include "base/guard.h"
#include "base/handle.h"
#include "base/text.h"
#include "common/help/file_kind.h"
#include "common/paths.h"

namespace zorsc::common {
namespace {

constexpr wchar_t kHtmlHelpViewer[] = L"hh.exe";
constexpr wchar_t kWinHelpViewer[] = L"winhlp32.exe";

bool IsQuotable(const wchar_t* text) noexcept {
    return text && ViewOf(text).find(L'"') == std::wstring_view::npos;
}

// Backslashes before the closing quote are doubled, or the last of them would escape it.
std::wstring QuotedArgument(std::wstring_view text) {
    const std::wstring_view backslashes = text.substr(text.find_last_not_of(L'\\') + 1);
    return std::wstring(L"\"").append(text).append(backslashes).append(L"\"");
}

// With its trailing backslash.
LongPath WindowsFolder() noexcept {
    const LongPath folder = SystemFolder(GetSystemWindowsDirectoryW);
    return folder.view().ends_with(L'\\') ? folder : folder + L"\\";
}

bool Start(const wchar_t* program, const std::wstring& arguments, size_t maxLength) {
    std::wstring commandLine = FormatText(L"\"%s\" %s", program, arguments.c_str());
    const LongPath folder = WindowsFolder();
    if (!folder || commandLine.size() > maxLength) return false;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        folder.c_str(), &startup, &started)) {
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    return true;
}

bool StartViewer(const wchar_t* viewer, const std::wstring& arguments) {
    const LongPath program = WindowsFolder() / viewer;
    return program && Start(program.c_str(), arguments, MAX_PATH);
}

}  // namespace

BOOL LaunchHelpViewer(void* /*unused*/, const wchar_t* file, void* /*alsoUnused*/, int mapId) noexcept {
    if (!IsQuotable(file)) return FALSE;
    return Guarded(false, [&] {
        if (GetHelpFileKind(file) != HelpFileKind::HtmlHelp) return StartViewer(kWinHelpViewer, QuotedArgument(file));
        return StartViewer(kHtmlHelpViewer, FormatText(L"-mapid %d %s", mapId, QuotedArgument(file).c_str()));
    });
}

BOOL LaunchHtmlHelpTopic(const wchar_t* file, const wchar_t* topic) noexcept {
    if (!IsQuotable(file) || !IsQuotable(topic)) return FALSE;
    return Guarded(false,
                   [&] { return StartViewer(kHtmlHelpViewer, QuotedArgument(FormatText(L"%s::%s", file, topic))); });
}

BOOL StartProcessInWindowsFolder(const wchar_t* program, const wchar_t* argument,
                                 const wchar_t* furtherArguments) noexcept {
    // Room for three paths, with the quotes and blanks around them.
    constexpr size_t kMaxLength = 792;

    if (!IsQuotable(program) || !IsQuotable(argument)) return FALSE;
    return Guarded(false, [&] {
        return Start(program, QuotedArgument(argument).append(L" ").append(ViewOf(furtherArguments)), kMaxLength);
    });
}

}  // namespace zorsc::common

#include "common/help/topics.h"

#include <utility>

#include "base/global_memory.h"
#include "base/guard.h"
#include "base/text.h"
#include "base/unique.h"
#include "common/bounded_text.h"
#include "common/help/file_kind.h"
#include "common/help/html_help.h"

namespace zorsc::common {
namespace {

// The dialogs that have no topic of their own number.
struct SharedTopic {
    DWORD firstId;
    DWORD lastId;
    DWORD topic;
};

constexpr SharedTopic HelpContextIdMap[] = {
    {4000, 4099, 4011}, {4130, 4139, 4131}, {4200, 4299, 4211}, {4400, 4499, 113}, {4600, 4699, 4611},
    {1083, 1083, 4301}, {213, 213, 212},    {865, 865, 824},    {921, 921, 901},   {1602, 1602, 1601},
};

constexpr DWORD kGeneralTopic = 113;
constexpr DWORD kGeneralIds[] = {214, 304, 802, 812, 818, 825, 846, 866, 873, 882, 913, 924, 956, 1262, 1421, 1605};

struct MenuTraits : NullIsNone<HMENU> {
    static void Close(HMENU menu) noexcept { DestroyMenu(menu); }
};

LongPath TargetOf(const wchar_t* file, const wchar_t* topicName, int topicNumber, const wchar_t* suffix) {
    if (topicNumber == 0) return LongPath(file) + ViewOf(suffix);
    if (!topicName) return {};
    return LongPath(FormatText(L"%s::/%s-%d.htm", file, topicName, topicNumber)) + ViewOf(suffix);
}

}  // namespace

INT_PTR ShowHelpTopic(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file,
                      const wchar_t* topicName, int topicNumber, const wchar_t* suffix, UINT command,
                      DWORD_PTR data) noexcept {
    return ShowHelpTopicInWindow(state, printer, window, file, topicName, topicNumber, suffix, command, data,
                                 HelpPosition::None);
}

INT_PTR ShowHelpTopicInWindow(HelpWindowState* /*state*/, HANDLE printer, HWND window, const wchar_t* file,
                              const wchar_t* topicName, int topicNumber, const wchar_t* typeText, UINT command,
                              DWORD_PTR data, HelpPosition position) noexcept {
    const HelpFileKind kind = file ? GetHelpFileKind(file) : GetPrinterHelpFileKind(printer);
    if (kind == HelpFileKind::Unknown) return 0;

    LongPath target;
    if (file) {
        target = Guarded({}, [&] { return TargetOf(file, topicName, topicNumber, typeText); });
        if (!target) return 0;
    }
    if (kind == HelpFileKind::WinHelp) return WinHelpW(window, target.c_str(), command, data) ? 1 : 0;

    const GlobalPtr<wchar_t> placed(
        SetupUpdateWindowType(window, file, topicNumber, typeText, target.c_str(), position));
    return reinterpret_cast<INT_PTR>(SendHelpCommand(window, placed ? placed.get() : target.c_str(), command, data));
}

INT_PTR ShowContextHelp(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file,
                        const wchar_t* topicName, const wchar_t* typeText, UINT winHelpCommand,
                        DWORD contextId) noexcept {
    if (!file) return 0;
    if (GetHelpFileKind(file) != HelpFileKind::HtmlHelp) {
        return ShowHelpTopic(state, printer, window, file, nullptr, 0, nullptr, winHelpCommand, contextId);
    }
    const auto topic = static_cast<int>(MapHelpContextId(contextId));
    return ShowHelpTopicInWindow(state, printer, window, file, topicName, topic, typeText, HH_DISPLAY_TOPIC, 0,
                                 HelpPosition::TopRight);
}

BOOL CloseHelp(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file) noexcept {
    if (GetHelpFileKind(file) == HelpFileKind::HtmlHelp) {
        ShowHelpTopic(state, printer, nullptr, nullptr, nullptr, 0, nullptr, HH_CLOSE_ALL, 0);
    } else {
        ShowHelpTopic(state, printer, window, file, nullptr, 0, nullptr, HELP_QUIT, 0);
    }
    return TRUE;
}

BOOL CloseHelpWindows(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file) noexcept {
    if (GetHelpFileKind(file) != HelpFileKind::HtmlHelp) return CloseHelp(state, printer, window, file);
    if (!state) return TRUE;
    for (HWND* help : {&state->firstWindow, &state->secondWindow}) {
        if (*help) PostMessageW(std::exchange(*help, nullptr), WM_CLOSE, 0, 0);
    }
    return TRUE;
}

DWORD MapHelpContextId(DWORD id) noexcept {
    for (const SharedTopic& row : HelpContextIdMap) {
        if (row.firstId <= id && id <= row.lastId) return row.topic;
    }
    return std::ranges::find(kGeneralIds, id) == std::end(kGeneralIds) ? id : kGeneralTopic;
}

BOOL ShowSingleItemPopupMenu(HWND owner, POINT point, const wchar_t* text, UINT id) noexcept {
    constexpr UINT kTracking = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON;
    constexpr UINT kDismissed = 0;

    if (!owner || !text) return FALSE;
    const Unique<MenuTraits> menu(CreatePopupMenu());
    if (!menu || !AppendMenuW(menu.get(), MF_STRING, id, text)) return FALSE;
    const auto chosen = static_cast<UINT>(TrackPopupMenu(menu.get(), kTracking, point.x, point.y, 0, owner, nullptr));
    return chosen != kDismissed && chosen == id;
}

}  // namespace zorsc::common

/*
 * Replaces six Windows functions while a Desktop lives, so that nothing reaches the real screen.
 * The hooks for help calls, new processes, menus and closed windows note their arguments in the
 * public lists, and results come from the public settings. A caller therefore changes the settings
 * before it runs the library and reads the lists afterwards.
 */
#include "sim/install/desktop.h"

namespace sim {

Desktop::Desktop() {
    const auto start = [this](auto, wchar_t* commandLine, auto, auto, BOOL, DWORD, auto, const wchar_t* folder, auto,
                              PROCESS_INFORMATION* started) {
        processes.push_back({commandLine, folder});
        // Both events are manual-reset and signalled from the start, so a wait for the new process
        // ends at once, and the caller has real handles to close.
        started->hProcess = CreateEventW(nullptr, TRUE, TRUE, nullptr);
        started->hThread = CreateEventW(nullptr, TRUE, TRUE, nullptr);
        return TRUE;
    };
    const auto showWinHelp = [this](HWND window, const wchar_t* file, UINT command, ULONG_PTR data) {
        winHelp.push_back({window, file, command, data});
        return TRUE;
    };
    const auto post = [this](HWND window, UINT message, WPARAM, LPARAM) {
        if (message == WM_CLOSE) closedWindows.push_back(window);
        return TRUE;
    };
    const auto measure = [this](UINT action, UINT, void* area, UINT) {
        if (action != SPI_GETWORKAREA) return Fail(ERROR_INVALID_SPI_VALUE);
        *static_cast<RECT*>(area) = workArea;
        return TRUE;
    };
    m_hooks = {
        SIM_HOOK(HtmlHelpW, [this](auto... arguments) { return CallHtmlHelp(arguments...); }),
        SIM_HOOK(TrackPopupMenu, [this](HMENU menu, UINT flags, auto...) { return TrackMenu(menu, flags); }),
        SIM_HOOK(WinHelpW, showWinHelp),
        SIM_HOOK(CreateProcessW, start),
        SIM_HOOK(PostMessageW, post),
        SIM_HOOK(SystemParametersInfoW, measure),
    };
}

HWND Desktop::CallHtmlHelp(HWND window, const wchar_t* target, UINT command, DWORD_PTR data) {
    const auto refusal = reinterpret_cast<HWND>(-1);

    if (command == HH_GET_LAST_ERROR) return nullptr;
    if (command == HH_GET_WIN_TYPE) {
        // The caller gets a pointer into the map, which stays valid while other types are added.
        // An unknown target is refused.
        const auto found = windowTypes.find(target);
        if (found == windowTypes.end()) return refusal;
        *reinterpret_cast<HH_WINTYPE**>(data) = &found->second;
        return found->second.hwndHelp;
    }
    if (command == HH_SET_WIN_TYPE) {
        const auto& type = *reinterpret_cast<const HH_WINTYPE*>(data);
        // The name is copied now, because the copied structure holds only the caller's pointers.
        definedTypes.push_back({target, reinterpret_cast<const char*>(type.pszType), type});
        return acceptsWindowTypes ? nullptr : refusal;
    }
    htmlHelp.push_back({window, target, command, data});
    return helpWindow;
}

BOOL Desktop::TrackMenu(HMENU menu, UINT flags) {
    wchar_t text[MAX_PATH] = {};
    GetMenuStringW(menu, 0, text, MAX_PATH, MF_BYPOSITION);
    menuText = text;
    // With TPM_RETURNCMD the result is the chosen item's identifier, and 0 means that nothing was
    // chosen.
    if (!(flags & TPM_RETURNCMD)) return TRUE;
    return choosesMenuItem ? static_cast<BOOL>(GetMenuItemID(menu, 0)) : 0;
}

}  // namespace sim

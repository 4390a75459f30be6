#pragma once

#include <windows.h>

#include <htmlhelp.h>

#include <map>
#include <string>
#include <vector>

#include "sim/hook.h"

namespace sim {

// Stands in for all that would show on the screen: the two help viewers, popup menus and new processes.
class Desktop {
public:
    struct HelpCall {
        bool operator==(const HelpCall&) const = default;
        HWND window;
        std::wstring target;
        UINT command;
        DWORD_PTR data;
    };

    struct DefinedType {
        std::wstring file;
        std::string name;
        HH_WINTYPE type;  // Its texts are gone.
    };

    struct Process {
        std::wstring commandLine;
        std::wstring folder;
    };

    Desktop();

    // What is there.
    RECT workArea = {100, 40, 1100, 840};
    HWND helpWindow = reinterpret_cast<HWND>(0x77);  // What showing a topic gives.
    std::map<std::wstring, HH_WINTYPE> windowTypes;  // By target; a window of it is open when it has an hwndHelp.
    bool acceptsWindowTypes = true;
    bool choosesMenuItem = true;

    // What has happened.
    std::vector<HelpCall> htmlHelp;  // But for the commands on window types and errors.
    std::vector<HelpCall> winHelp;
    std::vector<DefinedType> definedTypes;
    std::vector<Process> processes;
    std::vector<HWND> closedWindows;
    std::wstring menuText;

private:
    HWND CallHtmlHelp(HWND window, const wchar_t* target, UINT command, DWORD_PTR data);
    BOOL TrackMenu(HMENU menu, UINT flags);

    Hooks m_hooks;
};

}  // namespace sim

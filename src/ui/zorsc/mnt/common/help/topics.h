#pragma once

// Showing and closing help, in the viewer that goes with the file, or with the printer's help file when none is given.
// What shows gives the HTML Help window or 1 for WinHelp, and 0 on failure.

#include <windows.h>

#include "common/help/window_types.h"

namespace zorsc::common {

struct HelpWindowState {
    void* owner;
    HWND firstWindow;
    HWND secondWindow;
};

// A topic number other than 0 needs a topic name, and shows the page "name-number.htm".
INT_PTR ShowHelpTopic(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file,
                      const wchar_t* topicName, int topicNumber, const wchar_t* suffix, UINT command,
                      DWORD_PTR data) noexcept;
INT_PTR ShowHelpTopicInWindow(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file,
                              const wchar_t* topicName, int topicNumber, const wchar_t* typeText, UINT command,
                              DWORD_PTR data, HelpPosition position) noexcept;
INT_PTR ShowContextHelp(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file,
                        const wchar_t* topicName, const wchar_t* typeText, UINT winHelpCommand,
                        DWORD contextId) noexcept;

// For HTML Help the first closes every help window of the process, the second only the two in the state.
BOOL CloseHelp(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file) noexcept;
BOOL CloseHelpWindows(HelpWindowState* state, HANDLE printer, HWND window, const wchar_t* file) noexcept;

// The number of the HTML Help topic that describes a dialog.
DWORD MapHelpContextId(DWORD id) noexcept;

// The "What's this?" menu; true when the user chose its item, whose id must not be 0.
BOOL ShowSingleItemPopupMenu(HWND owner, POINT point, const wchar_t* text, UINT id) noexcept;

}  // namespace zorsc::common

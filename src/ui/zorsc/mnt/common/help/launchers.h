#pragma once

// Starting a viewer as a process of its own, which works in the Windows folder. Each gives whether it was started, and
// refuses a text that holds a double quote where it would stand in quotes.

#include <windows.h>

namespace zorsc::common {

// HTML Help at the topic with this id, or WinHelp for any other file.
BOOL LaunchHelpViewer(void* unused, const wchar_t* file, void* alsoUnused, int mapId) noexcept;

BOOL LaunchHtmlHelpTopic(const wchar_t* file, const wchar_t* topic) noexcept;

// The further arguments, which may be null, go on the command line as they are.
BOOL StartProcessInWindowsFolder(const wchar_t* program, const wchar_t* argument,
                                 const wchar_t* furtherArguments) noexcept;

}  // namespace zorsc::common

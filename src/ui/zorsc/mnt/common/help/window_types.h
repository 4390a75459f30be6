#pragma once

// HTML Help places a window by its window type, so a window is moved by defining a type for it.

#include <windows.h>

#include <htmlhelp.h>

namespace zorsc::common {

// In the work area of the primary screen. Any other value but None leaves a window where its type has it.
enum class HelpPosition : int { None = 0, Centre = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// Copies a window type with its texts, but for its name and its custom tabs. FreeHelpWinTypeCopy releases those texts
// and the copy itself, which must then be global memory.
BOOL CopyHelpWinType(const HH_WINTYPE* source, HH_WINTYPE* destination, DWORD destinationSize) noexcept;
void FreeHelpWinTypeCopy(HH_WINTYPE* copy) noexcept;

// Derives from the target's window type one that stands at this position. Gives the target that displays in it, which
// the caller releases with FreeGlobalBuffer, or null.
wchar_t* SetupUpdateWindowType(HWND window, const wchar_t* file, int topicNumber, const wchar_t* typeText,
                               const wchar_t* target, HelpPosition position) noexcept;

// Defines a popup's window type, just below the top left corner of the anchor, or centred when there is no such window.
// Succeeds whether or not the viewer accepts it.
BOOL SetupHelpPopupWindowType(void* unused, HWND window, HWND anchor, const wchar_t* file, const wchar_t* typeSuffix,
                              const wchar_t* typeName) noexcept;

}  // namespace zorsc::common

#pragma once

// The HTML Help viewer, which is loaded when it is first needed.

#include <windows.h>

#include <htmlhelp.h>

namespace zorsc::common {

// The help window, or null.
HWND SendHelpCommand(HWND window, const wchar_t* target, UINT command, DWORD_PTR data) noexcept;

struct FoundWindowType {
    const HH_WINTYPE* type = nullptr;  // The viewer's own; null when there is none of that name.
    bool open = false;
};
FoundWindowType FindWindowType(HWND window, const wchar_t* target) noexcept;

bool DefineWindowType(HWND window, const wchar_t* file, const HH_WINTYPE& type) noexcept;

}  // namespace zorsc::common

#pragma once

#include <windows.h>

namespace zorsc {

struct WindowsVersion {
    DWORD major;
    DWORD minor;
};

inline constexpr WindowsVersion kWindowsXp = {5, 1};
inline constexpr WindowsVersion kWindowsVista = {6, 0};
inline constexpr WindowsVersion kWindows8 = {6, 2};

inline bool IsWindowsAtLeast(WindowsVersion version) noexcept {
    OSVERSIONINFOEXW wanted = {};
    wanted.dwOSVersionInfoSize = sizeof wanted;
    wanted.dwMajorVersion = version.major;
    wanted.dwMinorVersion = version.minor;

    ULONGLONG conditions = 0;
    VER_SET_CONDITION(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
    VER_SET_CONDITION(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    VER_SET_CONDITION(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, conditions);
}

}  // namespace zorsc

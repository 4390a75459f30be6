#include "sim/windows_version.h"

#include <utility>

namespace sim {

Hooks PretendWindows(DWORD major, DWORD minor, DWORD platform) {
    const auto report = [=](auto* version) {
        version->dwMajorVersion = major;
        version->dwMinorVersion = minor;
        version->dwPlatformId = platform;
        return TRUE;
    };
    // The library only ever asks for "this version or a later one".
    const auto verify = [=](OSVERSIONINFOEXW* wanted, DWORD, DWORDLONG) {
        const bool met = std::pair(major, minor) >= std::pair(wanted->dwMajorVersion, wanted->dwMinorVersion);
        return met ? TRUE : Fail(ERROR_OLD_WIN_VERSION);
    };
    return {SIM_HOOK(GetVersionExA, report), SIM_HOOK(GetVersionExW, report), SIM_HOOK(VerifyVersionInfoW, verify)};
}

}  // namespace sim

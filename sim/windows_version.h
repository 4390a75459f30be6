#pragma once

#include <windows.h>

#include "sim/hook.h"

namespace sim {

// Has the version calls report this Windows for as long as the hooks stand.
[[nodiscard]] Hooks PretendWindows(DWORD major, DWORD minor, DWORD platform = VER_PLATFORM_WIN32_NT);

}  // namespace sim

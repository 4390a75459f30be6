#include <windows.h>

#include "netcore/pu2.h"

using namespace zorsc::netcore;

namespace {

decltype(pu2Close)* g_close = nullptr;
ZORPU2_HANDLE g_handle = nullptr;

}  // namespace

__declspec(dllexport) void CloseAtDetach(decltype(pu2Close)* close, ZORPU2_HANDLE handle) {
    g_close = close;
    g_handle = handle;
}

// The process succeeds only when the call comes back, and refuses.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_DETACH && g_close && g_close(g_handle) == ZORPU2_ERR_INVALID_HANDLE) {
        TerminateProcess(GetCurrentProcess(), 0);
    }
    return TRUE;
}

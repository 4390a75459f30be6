#include <windows.h>

#include "base/module.h"
#include "netcore/pu2.h"

using namespace zorsc::netcore;

namespace {

HMODULE g_library = nullptr;
ZORPU2_HANDLE g_handle = nullptr;

bool CallsAreRefused() {
    decltype(pu2SetIF)* setInterface = nullptr;
    decltype(pu2Close)* close = nullptr;
    decltype(pu2Open)* open = nullptr;
    return zorsc::BindEntryPoint(g_library, "pu2SetIF", setInterface) &&
           zorsc::BindEntryPoint(g_library, "pu2Close", close) && zorsc::BindEntryPoint(g_library, "pu2Open", open) &&
           setInterface(g_handle, kInterfaceHttp) == ZORPU2_ERR_INVALID_HANDLE &&
           close(g_handle) == ZORPU2_ERR_INVALID_HANDLE && !open();
}

}  // namespace

__declspec(dllexport) void CloseAtDetach(HMODULE library, ZORPU2_HANDLE handle) {
    g_library = library;
    g_handle = handle;
}

// The process succeeds only when the calls come back, and refuse.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_DETACH && g_library && CallsAreRefused()) TerminateProcess(GetCurrentProcess(), 0);
    return TRUE;
}

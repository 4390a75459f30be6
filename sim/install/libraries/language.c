// The code of a language module, which should never run: it leaves a trace when it does.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved) {
    (void)module;
    (void)reason;
    (void)reserved;
    return SetEnvironmentVariableW(L"SIM_LANGUAGE_MODULE_RAN", L"1");
}

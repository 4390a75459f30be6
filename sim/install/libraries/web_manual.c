// The web-manual library. It passes each request on to the program that it runs in.
#include <windows.h>

typedef DWORD Open(HANDLE printer, const void* request, ULONG_PTR flags);

__declspec(dllexport) DWORD WINAPI ExecuteWEBMButtonW(HANDLE printer, const void* request, ULONG_PTR flags) {
    const FARPROC open = GetProcAddress(GetModuleHandleW(NULL), "SimOpenWebManual");
    return open ? ((Open*)(void*)open)(printer, request, flags) : 0;
}

// The printer database. It is loaded and unloaded all the time, so its items are kept by the program that it runs in.
#include <windows.h>

typedef DWORD Answer(int section, WORD item, const void* request, DWORD size, void* buffer, DWORD* needed);

#define ENTRY_POINT(name, section)                                                                                     \
    __declspec(dllexport) DWORD WINAPI name(WORD item, const void* request, DWORD size, void* buffer, DWORD* needed) { \
        const FARPROC answer = GetProcAddress(GetModuleHandleW(NULL), "SimAnswerDatabase");                            \
        return answer ? ((Answer*)(void*)answer)(section, item, request, size, buffer, needed) : MAXDWORD;             \
    }

ENTRY_POINT(LQD_Access2RootDataBase, 0)
ENTRY_POINT(LQD_Access2DrvDataBase, 1)
ENTRY_POINT(LQD_Access2MntDataBase, 2)
ENTRY_POINT(LQD_Access2ZQDataBase, 4)

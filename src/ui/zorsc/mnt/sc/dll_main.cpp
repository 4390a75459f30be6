#include "sc/dll_main.h"

namespace zorsc::sc {
namespace {

HMODULE g_module = nullptr;

}  // namespace

HMODULE OwnModule() {
    return g_module;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

}  // namespace zorsc::sc

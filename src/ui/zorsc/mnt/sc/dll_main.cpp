#include "sc/dll_main.h"

#include "base/runtime_pool.h"

namespace zorsc::sc {
namespace {

HMODULE g_module = nullptr;
const RuntimePoolOwner g_runtimePool;

}  // namespace

HMODULE OwnModule() {
    return g_module;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

}  // namespace zorsc::sc

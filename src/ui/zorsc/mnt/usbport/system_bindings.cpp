/*
 * Loads two system libraries at run time and looks up the functions that are called through
 * pointers. Binding gathers everything in local owners and moves it into the context only when
 * each lookup has succeeded, so a failure part way unloads what was loaded and leaves the
 * context's bindings as they were. The pointers are kept beside the modules they point into, and
 * freeing drops both together.
 */
#include "usbport/system_bindings.h"

#include "base/guard.h"
#include "base/text.h"
#include "usbport/context.h"

namespace zorsc::usbport {
namespace {

UniqueModule LoadFromSystemFolder(const char* fileName) {
    constexpr size_t kMaxPathLength = 1285;

    char folder[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryA(folder, sizeof folder);
    // Zero means the call failed. A length that reaches the buffer size is the size needed, and
    // the folder was not written in full.
    if (length == 0 || length >= sizeof folder) return {};

    const std::string path = FormatText("%s\\%s", folder, fileName);
    if (path.empty() || path.size() > kMaxPathLength) return {};
    return UniqueModule(LoadLibraryA(path.c_str()));
}

}  // namespace

UniqueModule UsbPort_LoadSystemLibrary(const char* fileName) noexcept {
    // Building the path can run out of memory; Guarded turns that into an empty module, so no
    // exception leaves this noexcept function.
    UniqueModule module = fileName ? Guarded({}, [&] { return LoadFromSystemFolder(fileName); }) : UniqueModule();
    if (!module) Fail(fileName ? UsbPortError::General : UsbPortError::InvalidParameter);
    return module;
}

std::optional<SetupApi> LoadSetupApi() noexcept {
    SetupApi api = {UsbPort_LoadSystemLibrary("SETUPAPI.DLL")};
    const HMODULE module = api.module.get();
    // The chain stops at a null module or at the first missing function, and the local owner then
    // unloads the library on return.
    const bool complete = module && BindEntryPoint(module, "SetupDiGetClassDevsA", api.getClassDevs) &&
                          BindEntryPoint(module, "SetupDiEnumDeviceInterfaces", api.enumDeviceInterfaces) &&
                          BindEntryPoint(module, "SetupDiDestroyDeviceInfoList", api.destroyDeviceInfoList) &&
                          BindEntryPoint(module, "SetupDiOpenDeviceInterfaceRegKey", api.openDeviceInterfaceRegKey) &&
                          BindEntryPoint(module, "SetupDiGetDeviceInterfaceDetailA", api.getDeviceInterfaceDetail);
    if (!complete) return std::nullopt;
    return api;
}

BOOL UsbPort_BindSystemFunctions(UsbPortContext& context) noexcept {
    // Other kinds succeed with nothing bound, so context.system can be empty after a TRUE result.
    if (!IsNtKind(context.kind)) return TRUE;

    std::optional<SetupApi> setupApi = LoadSetupApi();
    if (!setupApi) return context.Fail(UsbPortError::General);

    // Moving the struct hands over the module without unloading it, so the copied pointers stay
    // valid.
    SystemBindings system = {std::move(*setupApi), UsbPort_LoadSystemLibrary("KERNEL32.DLL")};
    if (!system.kernel || !BindEntryPoint(system.kernel.get(), "CancelIo", system.cancelIo)) {
        return context.Fail(UsbPortError::General);
    }
    context.system = std::move(system);
    return TRUE;
}

BOOL UsbPort_FreeSystemModules(UsbPortContext& context) noexcept {
    context.system.reset();
    return TRUE;
}

}  // namespace zorsc::usbport

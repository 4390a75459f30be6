#pragma once

#include <windows.h>

#include <setupapi.h>

#include <optional>

#include "base/module.h"

namespace zorsc::usbport {

struct UsbPortContext;

struct SetupApi {
    UniqueModule module;
    decltype(&SetupDiGetClassDevsA) getClassDevs = nullptr;
    decltype(&SetupDiEnumDeviceInterfaces) enumDeviceInterfaces = nullptr;
    decltype(&SetupDiDestroyDeviceInfoList) destroyDeviceInfoList = nullptr;
    decltype(&SetupDiOpenDeviceInterfaceRegKey) openDeviceInterfaceRegKey = nullptr;
    decltype(&SetupDiGetDeviceInterfaceDetailA) getDeviceInterfaceDetail = nullptr;
};

struct SystemBindings {
    SetupApi setupApi;
    UniqueModule kernel;
    decltype(&CancelIo) cancelIo = nullptr;
};

// Loads from the system folder only, so that the search path plays no part.
UniqueModule UsbPort_LoadSystemLibrary(const char* fileName) noexcept;

// With all of its entry points, or not at all.
std::optional<SetupApi> LoadSetupApi() noexcept;

BOOL UsbPort_BindSystemFunctions(UsbPortContext& context) noexcept;
BOOL UsbPort_FreeSystemModules(UsbPortContext& context) noexcept;

}  // namespace zorsc::usbport

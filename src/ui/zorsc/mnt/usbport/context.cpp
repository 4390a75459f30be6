#include "usbport/context.h"

#include "usbport/port_names.h"

namespace zorsc::usbport {

std::optional<UsbPortKind> QueryKind() noexcept {
    constexpr DWORD kWindows9xMajor = 4;
    constexpr DWORD kWindows2000Major = 5;

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) return std::nullopt;

    const DWORD major = version.dwMajorVersion;
    if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && major == kWindows9xMajor) return UsbPortKind::Windows9x;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT || major < kWindows2000Major) return UsbPortKind::Unsupported;
    if (major == kWindows2000Major && version.dwMinorVersion == 0) return UsbPortKind::Windows2000;
    return UsbPortKind::WindowsXpOrLater;
}

BOOL InitializeContext(UsbPortContext& context, UsbPortOpenFlags flags) noexcept {
    const auto kind = QueryKind();
    if (!kind) return context.Fail(UsbPortError::General);
    if (*kind == UsbPortKind::Unsupported) return context.Fail(UsbPortError::UnsupportedWindows);

    context.kind = *kind;
    context.openFlags = flags;
    return UsbPort_BindSystemFunctions(context);
}

int UsbPort_IsPortSupported(const UsbPortContext& context, const char* name) noexcept {
    return IsUsbPort(name) ||
           ((context.openFlags & kOpenAcceptKxnpPort) && UsbPort_IsKxnpPortName(name) == kPortFits) ||
           ((context.openFlags & kOpenAcceptWsdPort) && UsbPort_IsWsdPortName(name) == kPortFits);
}

BOOL UsbPort_CheckPortName(UsbPortContext& context, const char* name) noexcept {
    const bool isNt = IsNtKind(context.kind);
    if (!isNt && context.kind != UsbPortKind::Windows9x) return context.Fail(UsbPortError::UnsupportedWindows);

    const bool accepted = isNt ? UsbPort_IsPortSupported(context, name) : UsbPort_IsWin9xUsbPortName(name);
    return accepted ? TRUE : context.Fail(UsbPortError::UnsupportedPort);
}

BOOL UsbPort_SetPortName(UsbPortContext& context, const char* name) noexcept {
    if (!name) return context.Fail(UsbPortError::General);
    context.portName = CopyTextToGlobal<char>(name);
    return context.portName ? TRUE : context.Fail(UsbPortError::OutOfMemory);
}

}  // namespace zorsc::usbport

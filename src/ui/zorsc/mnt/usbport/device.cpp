#include "usbport/device.h"

#include <string_view>

#include "usbport/port_names.h"
#include "usbport/print_interfaces.h"

namespace zorsc::usbport {
namespace {

void CancelPendingWrite(UsbPortContext& context) noexcept {
    // Another thread may have begun the write, and CancelIo would not reach it: the wait would never end.
    CancelIoEx(context.device.get(), &context.writeOverlapped);

    // The driver owns the OVERLAPPED and the data until the cancelled write has ended.
    DWORD count = 0;
    GetOverlappedResult(context.device.get(), &context.writeOverlapped, &count, TRUE);
    context.writePending = false;
}

// A device's path reads \\?\usb#vid_0000&pid_0000#serial#{class}.
std::optional<std::string_view> SerialNumberIn(std::string_view path) noexcept {
    constexpr int kFieldsBefore = 2;
    constexpr size_t kMinClassLength = 6;

    for (int field = 0; field < kFieldsBefore; ++field) path.remove_prefix(path.find('#') + 1);
    const size_t end = path.find('#');
    if (end == std::string_view::npos || path.size() - end <= kMinClassLength) return std::nullopt;
    return path.substr(0, end);
}

}  // namespace

GlobalPtr<char> UsbPort_FindDevicePath(const UsbPortContext& context) noexcept {
    const int wanted = UsbPort_ParseUsbPortNumber(context.portName.get());
    if (!context.system || wanted == kPortDoesNotFit) return nullptr;

    PrintInterfaces interfaces(context.system->setupApi);
    while (const auto number = interfaces.NextPortNumber()) {
        if (*number == static_cast<DWORD>(wanted)) return interfaces.DevicePath();
    }
    return nullptr;
}

BOOL UsbPort_OpenDevice(UsbPortContext& context) noexcept {
    if (!context.system) return context.Fail(UsbPortError::General);
    if (context.device) return TRUE;

    GlobalPtr<char> path = UsbPort_FindDevicePath(context);
    if (!path) return context.Fail(UsbPortError::NoDevice);

    UniqueFile device(CreateFileA(path.get(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!device) return context.Fail(UsbPortError::NoDevice);

    context.writeEvent = CreateManualResetEvent();
    if (!context.writeEvent) return context.Fail(UsbPortError::General);

    context.device = std::move(device);
    context.devicePath = std::move(path);
    return TRUE;
}

BOOL UsbPort_CloseDevice(UsbPortContext& context) noexcept {
    constexpr DWORD kPauseBeforeClose = 100;

    if (!context.device) return TRUE;
    if (context.writePending) CancelPendingWrite(context);
    context.pendingSize = 0;
    context.writeOverlapped = {};
    context.writeEvent.reset();
    context.writeBuffer.reset();

    if (std::exchange(context.sleepBeforeClose, true)) Sleep(kPauseBeforeClose);
    context.device.reset();
    context.devicePath.reset();
    return TRUE;
}

BOOL CheckDeviceAccess(UsbPortContext& context) noexcept {
    // Its ports can be opened, but there is no I/O on Windows 9x, and no code that says so.
    if (context.kind == UsbPortKind::Windows9x) return Fail(context.lastError);
    if (!IsNtKind(context.kind)) return context.Fail(UsbPortError::UnsupportedWindows);
    return IsUsbPort(context.portName.get()) ? TRUE : context.Fail(UsbPortError::UnsupportedPort);
}

BOOL UsbPort_CheckedOpenDevice(UsbPortContext& context) noexcept {
    return CheckDeviceAccess(context) && UsbPort_OpenDevice(context);
}

BOOL UsbPort_CheckedCloseDevice(UsbPortContext& context) noexcept {
    return CheckDeviceAccess(context) && UsbPort_CloseDevice(context);
}

BOOL UsbPort_GetSerialNumber(UsbPortContext& context, char* buffer, DWORD size, DWORD* length) noexcept {
    if (!buffer || !length) return context.Fail(UsbPortError::NoSerialNumber);
    *length = 0;

    return WithOpenDevice(context, [&] {
        const auto serial = SerialNumberIn(context.devicePath.get());
        if (!serial || serial->size() >= size) return context.Fail(UsbPortError::NoSerialNumber);
        *std::ranges::copy(*serial, buffer).out = '\0';
        CharUpperA(buffer);
        *length = static_cast<DWORD>(serial->size());
        return TRUE;
    });
}

}  // namespace zorsc::usbport

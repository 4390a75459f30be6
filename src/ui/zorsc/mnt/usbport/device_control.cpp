#include "usbport/device_control.h"

#include <cstring>
#include <span>

#include "usbport/device_request.h"

namespace zorsc::usbport {
namespace {

enum class ControlCode : DWORD {
    QueryDeviceId = 0x16000C,     // IOCTL_PAR_QUERY_DEVICE_ID
    GetLptStatus = 0x220030,      // IOCTL_USBPRINT_GET_LPT_STATUS
    VendorSetCommand = 0x220038,  // IOCTL_USBPRINT_VENDOR_SET_COMMAND
    VendorGetCommand = 0x22003C,  // IOCTL_USBPRINT_VENDOR_GET_COMMAND
    SoftReset = 0x220040,         // IOCTL_USBPRINT_SOFT_RESET
};

BOOL Query(UsbPortContext& context, ControlCode code, std::span<const BYTE> input, void* output, DWORD size,
           DWORD& length) noexcept {
    const auto start = [&](HANDLE device, DWORD* count, OVERLAPPED* overlapped) {
        return DeviceIoControl(device, static_cast<DWORD>(code), const_cast<BYTE*>(input.data()),
                               static_cast<DWORD>(input.size()), output, size, count, overlapped);
    };
    const UsbPortError onCrcError = code == ControlCode::QueryDeviceId ? UsbPortError::Crc : UsbPortError::IoFailure;
    return RunRequest(context, INFINITE, size, length, onCrcError, start);
}

BOOL Command(UsbPortContext& context, ControlCode code, std::span<const BYTE> input) noexcept {
    DWORD length = 0;
    return Query(context, code, input, nullptr, 0, length);
}

}  // namespace

BOOL UsbPort_QueryDeviceId(UsbPortContext& context, void* buffer, DWORD size, DWORD* length) noexcept {
    if (!buffer || size < kMinDeviceIdBufferSize || !length) return context.Fail(UsbPortError::General);
    if (!Query(context, ControlCode::QueryDeviceId, {}, buffer, size - 1, *length)) return FALSE;
    static_cast<char*>(buffer)[*length] = '\0';
    return TRUE;
}

BOOL UsbPort_GetLptStatus(UsbPortContext& context, void* buffer, DWORD size, DWORD* length) noexcept {
    if (!buffer || !length) return context.Fail(UsbPortError::General);
    return Query(context, ControlCode::GetLptStatus, {}, buffer, size, *length);
}

BOOL UsbPort_VendorGetCommand(UsbPortContext& context, BYTE request, WORD value, void* buffer, DWORD size,
                              DWORD* length) noexcept {
    if (!buffer || !length) return context.Fail(UsbPortError::General);
    std::memset(buffer, 0, size);
    const BYTE input[] = {request, HIBYTE(value), LOBYTE(value)};
    return Query(context, ControlCode::VendorGetCommand, input, buffer, size, *length);
}

BOOL UsbPort_VendorSetCommand(UsbPortContext& context, const void* buffer, DWORD size) noexcept {
    if (!buffer) return context.Fail(UsbPortError::General);
    return Command(context, ControlCode::VendorSetCommand, {static_cast<const BYTE*>(buffer), size});
}

BOOL UsbPort_SoftReset(UsbPortContext& context) noexcept {
    return Command(context, ControlCode::SoftReset, {});
}

}  // namespace zorsc::usbport

/*
 * Checks the arguments of the public port calls and passes them on to the device and lock
 * routines. The transfers and the ID query clear their outputs once the arguments are accepted,
 * then check access to the device, and only then start the operation, so a later refusal leaves
 * zero counts behind. Reconnecting merely closes the device.
 */
#include "usbport/usb_port.h"

#include <cstring>

#include "usbport/context.h"
#include "usbport/device.h"
#include "usbport/device_control.h"
#include "usbport/device_transfer.h"
#include "usbport/port_lock.h"
#include "usbport/port_names.h"

namespace zorsc::usbport {

BOOL UsbPort_Close(UsbPortContext* context) noexcept {
    if (!context) return Fail(UsbPortError::InvalidParameter);

    // Declared before the owner and so destroyed after it, once the context is freed.
    const KeepLastError keep;
    const std::unique_ptr<UsbPortContext> owner(context);
    // The device is closed before the lock goes, so that no other user gets the port while this
    // one still has it open.
    UsbPort_CloseDevice(*context);
    if (IsNtKind(context->kind)) UsbPort_UnlockPort(*context);
    return TRUE;
}

BOOL UsbPort_Write(UsbPortContext* context, const void* data, DWORD size, DWORD* written, DWORD timeout) noexcept {
    if (!context || !data || size == 0 || !written) return Fail(UsbPortError::InvalidParameter);
    *written = 0;
    // The count is already zero here, so the caller sees that nothing was taken.
    if (context->underFilter) return FALSE;
    return CheckDeviceAccess(*context) && UsbPort_WriteDevice(*context, data, size, written, timeout);
}

BOOL UsbPort_Read(UsbPortContext* context, void* buffer, DWORD size, DWORD* read, DWORD timeout) noexcept {
    if (!context || !buffer || size == 0 || !read) return Fail(UsbPortError::InvalidParameter);
    std::memset(buffer, 0, size);
    *read = 0;
    return CheckDeviceAccess(*context) && UsbPort_ReadDevice(*context, buffer, size, read, timeout);
}

BOOL UsbPort_GetDeviceID(UsbPortContext* context, void* buffer, DWORD size, DWORD* length) noexcept {
    if (!context || !buffer || size < kMinDeviceIdBufferSize || !length) return Fail(UsbPortError::InvalidParameter);
    std::memset(buffer, 0, size);
    *length = 0;
    return CheckDeviceAccess(*context) && UsbPort_QueryDeviceId(*context, buffer, size, length);
}

BOOL UsbPort_Reconnect(UsbPortContext* context) noexcept {
    if (!context) return Fail(UsbPortError::InvalidParameter);
    // Windows 9x has a name test of its own; a port that fails it is refused before the device is
    // touched.
    if (context->kind == UsbPortKind::Windows9x && !UsbPort_IsWin9xUsbPortName(context->portName.get())) {
        return context->Fail(UsbPortError::UnsupportedPort);
    }
    return UsbPort_CheckedCloseDevice(*context);
}

DWORD UsbPort_GetVersion() noexcept {
    return kLibraryVersion;
}

}  // namespace zorsc::usbport

#pragma once

// The device behind a port. It is opened without sharing, and so is kept open for one operation at a time.

#include <windows.h>

#include "base/scope_exit.h"
#include "usbport/context.h"

namespace zorsc::usbport {

// Null when no device that is present belongs to the context's port.
GlobalPtr<char> UsbPort_FindDevicePath(const UsbPortContext& context) noexcept;

// Both leave a device alone that is open, or closed, already. Closing cancels a pending write.
BOOL UsbPort_OpenDevice(UsbPortContext& context) noexcept;
BOOL UsbPort_CloseDevice(UsbPortContext& context) noexcept;

// Whether the context's kind and port have a device at all.
BOOL CheckDeviceAccess(UsbPortContext& context) noexcept;

BOOL UsbPort_CheckedOpenDevice(UsbPortContext& context) noexcept;
BOOL UsbPort_CheckedCloseDevice(UsbPortContext& context) noexcept;

// The serial number in the device's path, in upper case and followed by a NUL that `length` does not count.
BOOL UsbPort_GetSerialNumber(UsbPortContext& context, char* buffer, DWORD size, DWORD* length) noexcept;

// Runs one operation on the open device. Only a pending write keeps the device open after it.
template <typename Operation>
BOOL WithOpenDevice(UsbPortContext& context, Operation&& operation) noexcept {
    if (!UsbPort_OpenDevice(context)) return FALSE;
    const ScopeExit close([&] {
        if (!context.writePending) UsbPort_CloseDevice(context);
    });
    return operation();
}

}  // namespace zorsc::usbport

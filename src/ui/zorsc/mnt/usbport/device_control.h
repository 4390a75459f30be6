#pragma once

// The device's I/O-control requests. They wait for the device without a time limit.

#include <windows.h>

#include "usbport/context.h"

namespace zorsc::usbport {

inline constexpr DWORD kMinDeviceIdBufferSize = 3;

// The IEEE 1284 device ID, followed by a NUL that `length` does not count.
BOOL UsbPort_QueryDeviceId(UsbPortContext& context, void* buffer, DWORD size, DWORD* length) noexcept;

BOOL UsbPort_GetLptStatus(UsbPortContext& context, void* buffer, DWORD size, DWORD* length) noexcept;

BOOL UsbPort_VendorGetCommand(UsbPortContext& context, BYTE request, WORD value, void* buffer, DWORD size,
                              DWORD* length) noexcept;
BOOL UsbPort_VendorSetCommand(UsbPortContext& context, const void* buffer, DWORD size) noexcept;

BOOL UsbPort_SoftReset(UsbPortContext& context) noexcept;

}  // namespace zorsc::usbport

#pragma once

// Reading and writing the device, as UsbPort_Read and UsbPort_Write describe it.

#include <windows.h>

#include "usbport/context.h"

namespace zorsc::usbport {

// The most that one write takes of its data.
inline constexpr DWORD kMaxWriteSize = 3'145'004;

// A read that times out is cancelled, and with it a write that this thread has left pending.
BOOL UsbPort_ReadDevice(UsbPortContext& context, void* buffer, DWORD size, DWORD* read, DWORD timeout) noexcept;

BOOL UsbPort_WriteDevice(UsbPortContext& context, const void* data, DWORD size, DWORD* written, DWORD timeout) noexcept;

}  // namespace zorsc::usbport

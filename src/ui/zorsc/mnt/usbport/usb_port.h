#pragma once

// Talks to a printer on a local USB port without the spooler. A failure gives FALSE or null and leaves a UsbPortError
// as the thread's last error. A context is used by one thread at a time.

#include <windows.h>

#include "base/unique.h"
#include "usbport/usb_port_error.h"

namespace zorsc::usbport {

struct UsbPortContext;

using UsbPortOpenFlags = DWORD;
inline constexpr UsbPortOpenFlags kOpenSkipPrinterChecks = 0x02;  // Even if it is offline or not bidirectional.
inline constexpr UsbPortOpenFlags kOpenAcceptKxnpPort = 0x04;
inline constexpr UsbPortOpenFlags kOpenAcceptWsdPort = 0x10;
inline constexpr UsbPortOpenFlags kOpenSkipDriverCheck = 0x20;  // Even if a version-4 driver uses the port.
inline constexpr UsbPortOpenFlags kOpenWithoutPortMutex = 0x40;

// An open USB port is locked against other users until it is closed. In the wide form only, kOpenSkipDriverCheck
// implies kOpenSkipPrinterChecks.
UsbPortContext* UsbPort_OpenByPrinterNameW(const wchar_t* printerName, UsbPortOpenFlags flags) noexcept;
UsbPortContext* UsbPort_OpenByPrinterNameA(const char* printerName, UsbPortOpenFlags flags) noexcept;
UsbPortContext* UsbPort_OpenByPortName(const char* portName, UsbPortOpenFlags flags) noexcept;

// Cancels a pending write, unlocks the port and frees the context.
BOOL UsbPort_Close(UsbPortContext* context) noexcept;

struct UsbPortTraits : NullIsNone<UsbPortContext*> {
    static void Close(UsbPortContext* context) noexcept { UsbPort_Close(context); }
};
using UniqueUsbPort = Unique<UsbPortTraits>;

// As a time-out: the defaults below.
inline constexpr DWORD kDefaultTimeout = 0;
inline constexpr DWORD kDefaultWriteTimeoutMs = 2000;
inline constexpr DWORD kDefaultReadTimeoutMs = 4000;

// `written` is what the device took, which can be less than `size`. A write that times out goes on: the next call
// sends nothing new, and waits for it again. A port that is shared under a filter refuses writes, and sets no code.
BOOL UsbPort_Write(UsbPortContext* context, const void* data, DWORD size, DWORD* written, DWORD timeout) noexcept;

BOOL UsbPort_Read(UsbPortContext* context, void* buffer, DWORD size, DWORD* read, DWORD timeout) noexcept;

// The IEEE 1284 device ID, followed by a NUL that `length` does not count. The buffer has at least three bytes.
BOOL UsbPort_GetDeviceID(UsbPortContext* context, void* buffer, DWORD size, DWORD* length) noexcept;

// Closes the device, so that the next operation opens it again.
BOOL UsbPort_Reconnect(UsbPortContext* context) noexcept;

DWORD UsbPort_GetVersion() noexcept;

// The answers of the port-name tests.
inline constexpr int kPortFits = 0;
inline constexpr int kPortDoesNotFit = -1;

// Asks the local spooler about the port; kPortFits or kPortDoesNotFit.
int UsbPort_IsStandardTcpIpPort(const char* portName) noexcept;

}  // namespace zorsc::usbport

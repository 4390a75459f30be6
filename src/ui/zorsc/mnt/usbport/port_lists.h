#pragma once

// Lists of ports: each name followed by a backslash, and the whole by a NUL that the used length does not count.
// Names that do not fit are left out.

#include <windows.h>

namespace zorsc::usbport {

BOOL UsbPort_AppendPortToList(const char* name, char* list, DWORD size, DWORD* used) noexcept;

// The USB ports that have a printer on them.
BOOL UsbPort_EnumUsbPorts(char* list, DWORD size, DWORD* used) noexcept;

// Fails when it has listed none.
BOOL UsbPort_EnumKxnpPorts(char* list, DWORD size, DWORD* used) noexcept;

}  // namespace zorsc::usbport

#pragma once

// The two mutexes of a port, in the global namespace. Neither is ever taken: that one exists is all it says. Their
// names are shared with the maker's other port modules.

#include <windows.h>

#include <optional>
#include <span>

#include "usbport/context.h"

namespace zorsc::usbport {

// RFC 1950.
DWORD Adler32(std::span<const BYTE> bytes) noexcept;

// Of the name in UTF-16; none when it cannot be converted.
std::optional<DWORD> UsbPort_PortNameChecksum(const char* portName) noexcept;

// Marks the port as in use for as long as the handle is open. When that is refused, the context learns why, and
// whether the port's holder shares it under a filter.
UniqueHandle UsbPort_CreatePortMutex(UsbPortContext& context) noexcept;

BOOL UsbPort_IsFilterMutexPresent(const char* portName) noexcept;

}  // namespace zorsc::usbport

#pragma once

#include <windows.h>

#include <array>

#include "usbport/context.h"

namespace zorsc::usbport {

// One bit for each port in use, shared with the maker's other port modules.
struct UsbPortSharedMap {
    DWORD lpt;
    DWORD com;
    DWORD ir;
    std::array<DWORD, 4> usb;
    std::array<DWORD, 4> kx1394;
    std::array<DWORD, 28> unused;
};
static_assert(sizeof(UsbPortSharedMap) == 156);

// Opens the map, or makes it. It lives for as long as some process has a handle to it.
UniqueHandle UsbPort_CreateSharedPortMap() noexcept;
void UsbPort_CloseSharedPortMap(UsbPortContext& context) noexcept;

// Set and clear the bit of the context's port, with the share lock held. Without a map they fail and set no code.
BOOL UsbPort_ClaimPortInMap(UsbPortContext& context) noexcept;
BOOL UsbPort_ReleasePortInMap(UsbPortContext& context) noexcept;

}  // namespace zorsc::usbport

#pragma once

// Keeps two processes from driving one port at once.

#include <windows.h>

#include "usbport/context.h"

namespace zorsc::usbport {

// The share lock is held while any port's mutex or the shared map is made or removed. Taking it waits without a time
// limit, and gives null on failure.
HANDLE UsbPort_LockShare() noexcept;
BOOL UsbPort_UnlockShare(HANDLE share) noexcept;

// Also succeeds for a port that its holder shares under a filter.
BOOL UsbPort_LockPort(UsbPortContext& context) noexcept;

// Never fails, and leaves the last error as it was, the context's as well as the thread's.
BOOL UsbPort_UnlockPort(UsbPortContext& context) noexcept;

// Locks the port, and proves that its device can be had by opening and closing it.
BOOL UsbPort_AcquirePort(UsbPortContext& context) noexcept;

}  // namespace zorsc::usbport

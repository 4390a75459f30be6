#pragma once

#include <windows.h>

namespace zorsc::usbport {

enum class UsbPortError : DWORD {
    None = 0,
    Busy = 0x20070001,
    NotClaimed = 0x20070002,
    LockFailed = 0x20070003,
    OutOfMemory = 0x20070005,
    UnsupportedWindows = 0x20070006,
    UnsupportedPort = 0x20070007,
    BidiDisabled = 0x20070008,
    Offline = 0x20070009,
    InvalidParameter = 0x2007000a,
    WriteTimeout = 0x2007000b,
    General = 0x2007000c,
    IoFailure = 0x2007000e,
    NoDevice = 0x2007000f,
    NoSerialNumber = 0x20070010,
    Crc = 0x20070011,
    Version4Driver = 0x20070017,
};

// Leaves the code as the thread's last error, and gives FALSE.
inline BOOL Fail(UsbPortError error) noexcept {
    SetLastError(static_cast<DWORD>(error));
    return FALSE;
}

// The same for an operation that gives a pointer.
inline decltype(nullptr) FailWithNull(UsbPortError error) noexcept {
    Fail(error);
    return nullptr;
}

}  // namespace zorsc::usbport

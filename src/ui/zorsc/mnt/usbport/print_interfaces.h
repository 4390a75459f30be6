#pragma once

#include <windows.h>

#include <optional>

#include "base/global_memory.h"
#include "usbport/system_bindings.h"

namespace zorsc::usbport {

// A walk over the USB print devices that are present and belong to a USBnnn port.
class PrintInterfaces {
public:
    explicit PrintInterfaces(const SetupApi& api) noexcept;
    PrintInterfaces(const PrintInterfaces&) = delete;
    PrintInterfaces& operator=(const PrintInterfaces&) = delete;
    ~PrintInterfaces();

    explicit operator bool() const noexcept { return m_list != INVALID_HANDLE_VALUE; }

    // Moves on to the next device and gives its port's number; none at the end.
    std::optional<DWORD> NextPortNumber() noexcept;

    // The path by which the current device is opened; null on failure.
    GlobalPtr<char> DevicePath() noexcept;

private:
    std::optional<DWORD> ReadPortNumber() noexcept;

    const SetupApi& m_api;
    HDEVINFO m_list;
    DWORD m_nextIndex = 0;
    SP_DEVICE_INTERFACE_DATA m_current = {};
};

}  // namespace zorsc::usbport

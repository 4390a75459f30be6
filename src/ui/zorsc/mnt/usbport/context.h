#pragma once

#include <windows.h>
#include <winspool.h>

#include <array>
#include <optional>

#include "base/global_memory.h"
#include "base/handle.h"
#include "usbport/system_bindings.h"
#include "usbport/usb_port.h"

namespace zorsc::usbport {

inline constexpr DWORD kLibraryVersion = 348;

// The family of Windows, which decides what USB ports are called and how they are reached.
enum class UsbPortKind : DWORD {
    Unsupported = 0,
    Windows9x = 1,
    Windows2000 = 2,
    WindowsXpOrLater = 4,
};

constexpr bool IsNtKind(UsbPortKind kind) noexcept {
    return kind == UsbPortKind::Windows2000 || kind == UsbPortKind::WindowsXpOrLater;
}

// None when Windows does not tell its version.
std::optional<UsbPortKind> QueryKind() noexcept;

// One open port. The write's OVERLAPPED and data live here, so that a write can outlast the call that began it.
struct UsbPortContext {
    // Records the code here and as the thread's last error, and gives FALSE.
    BOOL Fail(UsbPortError error) noexcept {
        lastError = error;
        return usbport::Fail(error);
    }

    std::array<char, 4> magic = {'U', 'P', 'X', 'K'};
    DWORD version = kLibraryVersion;
    GlobalPtr<PRINTER_INFO_2A> printerInfo;  // Null when opened by port name.
    UniqueFile device;
    UniqueHandle sharedMap;
    UsbPortKind kind = UsbPortKind::Unsupported;
    GlobalPtr<char> portName;
    UsbPortOpenFlags openFlags = 0;
    UsbPortError lastError = UsbPortError::None;
    UniqueHandle portMutex;
    std::optional<SystemBindings> system;
    bool underFilter = false;  // The port is another process's, which lets us read.
    bool writePending = false;
    DWORD pendingSize = 0;
    OVERLAPPED writeOverlapped = {};
    UniqueHandle writeEvent;
    GlobalPtr<char> devicePath;
    GlobalPtr<BYTE> writeBuffer;  // Made for each write, and no larger than it.
    bool sleepBeforeClose = true;
};

// Readies a new context for this Windows.
BOOL InitializeContext(UsbPortContext& context, UsbPortOpenFlags flags) noexcept;

// 1 for a USB port, and for the other ports that the context's open flags accept; else 0.
int UsbPort_IsPortSupported(const UsbPortContext& context, const char* name) noexcept;

// Whether a context of this kind can open the port.
BOOL UsbPort_CheckPortName(UsbPortContext& context, const char* name) noexcept;

BOOL UsbPort_SetPortName(UsbPortContext& context, const char* name) noexcept;

}  // namespace zorsc::usbport

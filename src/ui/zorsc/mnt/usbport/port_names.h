#pragma once

// What a port's spooler name says about it. Prefixes are matched with case, and a null name fits no form.

#include <string_view>

#include "usbport/usb_port.h"

namespace zorsc::usbport {

// The port's number, or kPortDoesNotFit. A colon may follow the number, except in a QOKX1394_ name.
int UsbPort_ParseUsbPortNumber(const char* name) noexcept;       // USB000 to USB127
int UsbPort_ParseUsbPrnPortNumber(const char* name) noexcept;    // USBPRN01 to USBPRN99
int UsbPort_ParseRwUsbPrnPortNumber(const char* name) noexcept;  // RWUSBPRN01 to RWUSBPRN99
int UsbPort_ParseWin9xUsbPortNumber(const char* name) noexcept;  // Either of those two
int UsbPort_ParseLptPortNumber(const char* name) noexcept;       // LPT1 to LPT3
int UsbPort_ParseComPortNumber(const char* name) noexcept;       // COM1 to COM9
int UsbPort_ParseIrPortName(const char* name) noexcept;          // IR, which counts as 0
int UsbPort_ParseBthPortNumber(const char* name) noexcept;       // BTH000 to BTH127
int UsbPort_ParseDot4PortNumber(const char* name) noexcept;      // DOT4_000 to DOT4_127
int UsbPort_ParseKx1394PortNumber(const char* name) noexcept;    // QOKX1394_000 to QOKX1394_127
int UsbPort_GetKx1394PortNumber(const char* name) noexcept;      // The same

// kPortFits or kPortDoesNotFit.
int UsbPort_IsKxnpPortName(const char* name) noexcept;
int UsbPort_IsWsdPortName(const char* name) noexcept;
int UsbPort_IsUsbClassPortName(const char* name) noexcept;  // USBnnn, USBPRNnn or RWUSBPRNnn

// Unlike those, 1 for yes and 0 for no.
int UsbPort_IsWin9xUsbPortName(const char* name) noexcept;

// Whether it is a USBnnn port: the only kind that is locked, read and written.
bool IsUsbPort(std::string_view name) noexcept;
bool IsUsbPort(const char* name) noexcept;

}  // namespace zorsc::usbport

#pragma once

// A USB port that a version-4 driver uses is left to that driver. The checks give None when the port is free of one,
// Version4Driver when it is not, and General when the spooler cannot tell.

#include <string_view>

#include "usbport/usb_port_error.h"

namespace zorsc::usbport {

// Looks at every local printer on the port. Ports other than USBnnn pass.
UsbPortError CheckDriversOnPort(std::string_view portName) noexcept;

// The same for each of a printer's ports.
UsbPortError CheckDriversOfPrinter(const char* printerName) noexcept;

}  // namespace zorsc::usbport

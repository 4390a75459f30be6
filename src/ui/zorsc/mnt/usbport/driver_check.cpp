#include "usbport/driver_check.h"

#include "base/printer.h"
#include "base/text.h"
#include "usbport/port_names.h"
#include "usbport/spooler_queries.h"

namespace zorsc::usbport {
namespace {

// Takes the first name off a printer's comma-separated list of ports.
std::string_view TakePortName(std::string_view& ports) noexcept {
    const std::string_view name = ports.substr(0, ports.find(','));
    ports.remove_prefix(std::min(name.size() + 1, ports.size()));
    return name;
}

bool UsesPort(const PRINTER_INFO_2A& printer, std::string_view portName) noexcept {
    for (std::string_view ports = ViewOf(printer.pPortName); !ports.empty();) {
        if (TakePortName(ports) == portName) return true;
    }
    return false;
}

UsbPortError CheckDriver(const char* printerName) noexcept {
    constexpr DWORD kRefusedDriverVersion = 4;

    const UniquePrinter printer = OpenPrinterByName(printerName);
    const auto driver = printer ? ReadAnsiDriverInfo(printer.get()) : nullptr;
    if (!driver) return UsbPortError::General;
    return driver->cVersion == kRefusedDriverVersion ? UsbPortError::Version4Driver : UsbPortError::None;
}

}  // namespace

UsbPortError CheckDriversOnPort(std::string_view portName) noexcept {
    if (!IsUsbPort(portName)) return UsbPortError::None;

    const auto printers = ListLocalPrinters();
    if (!printers) return UsbPortError::General;
    for (const PRINTER_INFO_2A& printer : printers->Records()) {
        if (!UsesPort(printer, portName)) continue;
        if (const UsbPortError refusal = CheckDriver(printer.pPrinterName); refusal != UsbPortError::None) {
            return refusal;
        }
    }
    return UsbPortError::None;
}

UsbPortError CheckDriversOfPrinter(const char* printerName) noexcept {
    const UniquePrinter printer = OpenPrinterByName(printerName);
    const auto info = printer ? ReadAnsiPrinterInfo(printer.get()) : nullptr;
    if (!info) return UsbPortError::General;

    for (std::string_view ports = ViewOf(info->pPortName); !ports.empty();) {
        const UsbPortError refusal = CheckDriversOnPort(TakePortName(ports));
        if (refusal != UsbPortError::None) return refusal;
    }
    return UsbPortError::None;
}

}  // namespace zorsc::usbport

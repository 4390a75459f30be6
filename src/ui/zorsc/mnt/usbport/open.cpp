// The three ways to open a port.

#include "base/guard.h"
#include "base/printer.h"
#include "base/text.h"
#include "usbport/context.h"
#include "usbport/driver_check.h"
#include "usbport/port_lock.h"
#include "usbport/port_names.h"
#include "usbport/spooler_queries.h"
#include "usbport/usb_port.h"

namespace zorsc::usbport {
namespace {

BOOL CheckPrinterAttributes(UsbPortContext& context) noexcept {
    if (!IsNtKind(context.kind) || (context.openFlags & kOpenSkipPrinterChecks)) return TRUE;

    const DWORD attributes = context.printerInfo->Attributes;
    if (!(attributes & PRINTER_ATTRIBUTE_ENABLE_BIDI)) return context.Fail(UsbPortError::BidiDisabled);
    if (attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) return context.Fail(UsbPortError::Offline);
    return TRUE;
}

BOOL BindPrinter(UsbPortContext& context, const UniquePrinter& printer) noexcept {
    if (!printer) return context.Fail(UsbPortError::General);

    context.printerInfo = ReadAnsiPrinterInfo(printer.get());
    if (!context.printerInfo) {
        const bool exhausted = GetLastError() == ERROR_NOT_ENOUGH_MEMORY;
        return context.Fail(exhausted ? UsbPortError::OutOfMemory : UsbPortError::General);
    }

    const char* portName = context.printerInfo->pPortName;
    return UsbPort_CheckPortName(context, portName) && CheckPrinterAttributes(context) &&
           UsbPort_SetPortName(context, portName);
}

// Of the ports that can be opened, only USB ports are locked.
BOOL TakePort(UsbPortContext& context) noexcept {
    return !IsNtKind(context.kind) || !IsUsbPort(context.portName.get()) || UsbPort_AcquirePort(context);
}

// `checkDrivers()` says why the port must be left alone, if it must; `bind(context)` gives the context its port.
template <typename CheckDrivers, typename Bind>
UsbPortContext* Open(UsbPortOpenFlags flags, CheckDrivers&& checkDrivers, Bind&& bind) noexcept {
    const UsbPortError refusal = (flags & kOpenSkipDriverCheck) ? UsbPortError::None : checkDrivers();
    if (refusal != UsbPortError::None) return FailWithNull(refusal);

    auto context = Guarded(nullptr, [] { return std::make_unique<UsbPortContext>(); });
    if (!context) return FailWithNull(UsbPortError::OutOfMemory);
    if (InitializeContext(*context, flags) && bind(*context) && TakePort(*context)) return context.release();

    const UsbPortError error = context->lastError;
    context.reset();
    return FailWithNull(error);
}

}  // namespace

UsbPortContext* UsbPort_OpenByPrinterNameW(const wchar_t* printerName, UsbPortOpenFlags flags) noexcept {
    if (!printerName) return FailWithNull(UsbPortError::InvalidParameter);
    if (flags & kOpenSkipDriverCheck) flags |= kOpenSkipPrinterChecks;

    const auto checkDrivers = [&] {
        const auto ansiName = Guarded(std::nullopt, [&] { return Narrow(printerName, CP_ACP); });
        return ansiName ? CheckDriversOfPrinter(ansiName->c_str()) : UsbPortError::General;
    };
    const auto bind = [&](UsbPortContext& context) { return BindPrinter(context, OpenPrinterByName(printerName)); };
    return Open(flags, checkDrivers, bind);
}

UsbPortContext* UsbPort_OpenByPrinterNameA(const char* printerName, UsbPortOpenFlags flags) noexcept {
    if (!printerName) return FailWithNull(UsbPortError::InvalidParameter);

    const auto checkDrivers = [&] { return CheckDriversOfPrinter(printerName); };
    const auto bind = [&](UsbPortContext& context) { return BindPrinter(context, OpenPrinterByName(printerName)); };
    return Open(flags, checkDrivers, bind);
}

UsbPortContext* UsbPort_OpenByPortName(const char* portName, UsbPortOpenFlags flags) noexcept {
    if (!portName) return FailWithNull(UsbPortError::InvalidParameter);

    const auto checkDrivers = [&] { return CheckDriversOnPort(portName); };
    const auto bind = [&](UsbPortContext& context) {
        return UsbPort_CheckPortName(context, portName) && UsbPort_SetPortName(context, portName);
    };
    return Open(flags, checkDrivers, bind);
}

}  // namespace zorsc::usbport

/*
 * Tells whether a port belongs to the standard TCP/IP monitor by finding its name, in any case,
 * among the local spooler's ports. A null name, a failed listing and an unknown port all give
 * kPortDoesNotFit.
 */
#include "base/text.h"
#include "usbport/spooler_queries.h"
#include "usbport/usb_port.h"

namespace zorsc::usbport {

int UsbPort_IsStandardTcpIpPort(const char* portName) noexcept {
    const auto ports = portName ? ListLocalPorts() : std::nullopt;
    if (!ports) return kPortDoesNotFit;

    for (const PORT_INFO_2A& port : ports->Records()) {
        if (!EqualsNoCase(ViewOf(port.pPortName), portName)) continue;
        const bool standard = EqualsNoCase(ViewOf(port.pDescription), "Standard TCP/IP Port") ||
                              EqualsNoCase(ViewOf(port.pMonitorName), "TCPMON.DLL");
        return standard ? kPortFits : kPortDoesNotFit;
    }
    return kPortDoesNotFit;
}

}  // namespace zorsc::usbport

#include "usbport/port_lists.h"

#include "base/guard.h"
#include "base/text.h"
#include "usbport/context.h"
#include "usbport/port_monitor.h"
#include "usbport/port_names.h"
#include "usbport/print_interfaces.h"
#include "usbport/spooler_queries.h"

namespace zorsc::usbport {
namespace {

using SpoolerPorts = std::span<const PORT_INFO_2A>;

struct PortList {
    bool Append(const char* name) const noexcept { return UsbPort_AppendPortToList(name, text, size, used); }

    char* text;
    DWORD size;
    DWORD* used;
};

struct MonitorFamily {
    const char* module;
    int (*parseNumber)(const char* name) noexcept;
};

constexpr MonitorFamily kWin9xMonitors[] = {
    {"sysfmon", UsbPort_ParseUsbPrnPortNumber},
    {"RwUsbMon", UsbPort_ParseRwUsbPrnPortNumber},
};

bool ListThroughMonitors(SpoolerPorts ports, const PortList& list) noexcept {
    bool anyUsable = false;
    for (const MonitorFamily& family : kWin9xMonitors) {
        const PortMonitor monitor(family.module);
        if (!monitor) continue;
        anyUsable = true;
        for (const PORT_INFO_2A& port : ports) {
            if (family.parseNumber(port.pPortName) == kPortDoesNotFit) continue;
            if (monitor.CanStartDocument(port.pPortName)) list.Append(port.pPortName);
        }
    }
    return anyUsable;
}

bool ListThroughSetupApi(const PortList& list) {
    const auto api = LoadSetupApi();
    if (!api) return false;

    PrintInterfaces interfaces(*api);
    if (!interfaces) return false;
    while (const auto number = interfaces.NextPortNumber()) list.Append(FormatText("USB%03d", *number).c_str());
    return true;
}

bool ListUsbPorts(UsbPortKind kind, SpoolerPorts ports, const PortList& list) {
    if (kind == UsbPortKind::Windows9x) return ListThroughMonitors(ports, list);
    return IsNtKind(kind) && ListThroughSetupApi(list);
}

bool ListKxnpPorts(UsbPortKind kind, SpoolerPorts ports, const PortList& list) {
    if (!IsNtKind(kind)) return false;
    for (const PORT_INFO_2A& port : ports) {
        if (UsbPort_IsKxnpPortName(port.pPortName) == kPortFits) list.Append(port.pPortName);
    }
    return *list.used > 0;
}

BOOL FillList(const PortList& list, bool (*fill)(UsbPortKind, SpoolerPorts, const PortList&)) noexcept {
    if (!list.text || list.size == 0 || !list.used) return Fail(UsbPortError::InvalidParameter);
    *list.text = '\0';
    *list.used = 0;

    const auto ports = ListLocalPorts();
    if (!ports || ports->Records().empty()) return Fail(UsbPortError::General);

    const UsbPortKind kind = QueryKind().value_or(UsbPortKind::Unsupported);
    return Guarded(false, [&] { return fill(kind, ports->Records(), list); }) ? TRUE : Fail(UsbPortError::General);
}

}  // namespace

BOOL UsbPort_AppendPortToList(const char* name, char* list, DWORD size, DWORD* used) noexcept {
    constexpr char kEnding[] = "\\";

    if (!name || !list || !used) return FALSE;
    const std::string_view text = name;
    if (*used + text.size() + sizeof kEnding > size) return FALSE;

    std::ranges::copy(kEnding, std::ranges::copy(text, list + *used).out);
    *used += static_cast<DWORD>(text.size() + 1);
    return TRUE;
}

BOOL UsbPort_EnumUsbPorts(char* list, DWORD size, DWORD* used) noexcept {
    return FillList({list, size, used}, ListUsbPorts);
}

BOOL UsbPort_EnumKxnpPorts(char* list, DWORD size, DWORD* used) noexcept {
    return FillList({list, size, used}, ListKxnpPorts);
}

}  // namespace zorsc::usbport

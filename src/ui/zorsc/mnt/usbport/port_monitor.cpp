#include "usbport/port_monitor.h"

#include "base/scope_exit.h"
#include "usbport/system_bindings.h"

namespace zorsc::usbport {

PortMonitor::PortMonitor(const char* moduleName) noexcept : m_module(UsbPort_LoadSystemLibrary(moduleName)) {
    BOOL(WINAPI * initialize)(char* registryRoot, MONITOR* table) = nullptr;
    if (!m_module || !BindEntryPoint(m_module.get(), "InitializeMonitorEx", initialize)) return;
    if (!initialize(nullptr, &m_table)) m_table = {};
}

PortMonitor::operator bool() const noexcept {
    return m_table.pfnOpenPort && m_table.pfnStartDocPort && m_table.pfnWritePort && m_table.pfnReadPort &&
           m_table.pfnEndDocPort && m_table.pfnClosePort && m_table.pfnDeletePort;
}

bool PortMonitor::CanStartDocument(char* portName) const noexcept {
    constexpr DWORD kNoJob = 0;
    constexpr DWORD kDocumentInfoLevel = 2;

    // The table is declared for the NT platform; on Windows 9x its texts are ANSI.
    HANDLE port = nullptr;
    if (!m_table.pfnOpenPort(reinterpret_cast<wchar_t*>(portName), &port)) return false;
    const ScopeExit close([&] { m_table.pfnClosePort(port); });

    DOC_INFO_2A document = {};
    if (!m_table.pfnStartDocPort(port, nullptr, kNoJob, kDocumentInfoLevel, reinterpret_cast<BYTE*>(&document))) {
        return false;
    }
    m_table.pfnEndDocPort(port);
    return true;
}

}  // namespace zorsc::usbport

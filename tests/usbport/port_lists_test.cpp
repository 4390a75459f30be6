#include "usbport/port_lists.h"

#include "sim/windows_version.h"
#include "tests/usbport/fixture.h"
#include "usbport/port_monitor.h"

namespace zorsc::usbport {
namespace {

using PortLists = UsbTest;

// The list, or the code of the failure.
std::string Listed(BOOL (*enumerate)(char*, DWORD, DWORD*), DWORD size = 100) {
    std::string list(size + 1, '?');
    DWORD used = MAXDWORD;
    if (!enumerate(list.data(), size, &used)) return (std::ostringstream() << std::hex << GetLastError()).str();
    EXPECT_EQ(list.find('\0'), used);
    EXPECT_EQ(list.back(), '?');
    return list.substr(0, used);
}

TEST_F(PortLists, NameTheUsbPrintersThatArePresent) {
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "2007000c") << "the spooler has no ports";
    m_spooler.AddPort({.name = L"LPT1:"});
    const sim::UsbPrinter foreign(m_printer, 4);
    RegDeleteValueA(foreign.Interface().Key(), "Base Name");
    const sim::UsbPrinter second(m_printer, 5);

    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts, 15), "USB077\\USB005\\");
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts, 14), "USB077\\");
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts, 1), "");
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts, 0), "2007000a");
    m_usb.Unplug();
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "USB005\\");

    const sim::Hook noList = SIM_HOOK(SetupDiGetClassDevsA, [](auto...) { return INVALID_HANDLE_VALUE; });
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "2007000c");
}

TEST_F(PortLists, NameTheKxnpPortsThatFit) {
    for (const wchar_t* name : {L"QOKXNP_a long name", L"USB077", L"QOKXNP_b"}) m_spooler.AddPort({.name = name});
    EXPECT_EQ(Listed(UsbPort_EnumKxnpPorts), "QOKXNP_a long name\\QOKXNP_b\\");
    EXPECT_EQ(Listed(UsbPort_EnumKxnpPorts, 10), "QOKXNP_b\\");
    EXPECT_EQ(Listed(UsbPort_EnumKxnpPorts, 9), "2007000c");

    const sim::Hooks nt4 = sim::PretendWindows(4, 0);
    EXPECT_EQ(Listed(UsbPort_EnumKxnpPorts), "2007000c");
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "2007000c");
}

// A port monitor of Windows 9x. It cannot open a port 02, and finds no printer on a port 03.
std::string g_monitorCalls;
bool g_monitorIsComplete;

BOOL WINAPI InitializeMonitor(char*, MONITOR* table) {
    table->pfnOpenPort = [](wchar_t* name, HANDLE* port) -> BOOL {
        *port = name;
        g_monitorCalls += std::string(" ") + static_cast<char*>(*port);
        return !g_monitorCalls.ends_with("02");
    };
    table->pfnStartDocPort = [](HANDLE, wchar_t*, DWORD, DWORD, BYTE*) -> BOOL {
        return !g_monitorCalls.ends_with("03");
    };
    table->pfnEndDocPort = [](HANDLE) -> BOOL { return g_monitorCalls += ",end", TRUE; };
    table->pfnClosePort = [](HANDLE) -> BOOL { return g_monitorCalls += ",close", TRUE; };
    table->pfnWritePort = table->pfnReadPort = [](HANDLE, BYTE*, DWORD, DWORD*) { return FALSE; };
    if (g_monitorIsComplete) table->pfnDeletePort = [](wchar_t*, HWND, wchar_t*) { return FALSE; };
    return TRUE;
}

TEST_F(PortLists, AskThePortMonitorsOnWindows9x) {
    for (const wchar_t* name : {L"RWUSBPRN01", L"USBPRN01", L"USBPRN02", L"USBPRN03", L"USB077"}) {
        m_spooler.AddPort({.name = name});
    }
    std::vector<std::string_view> installed = {"\\sysfmon", "\\RwUsbMon"};
    const sim::Hooks windows98 = sim::PretendWindows(4, 10, VER_PLATFORM_WIN32_WINDOWS);
    const sim::Hooks monitors = {
        SIM_WRAP(LoadLibraryA,
                 [&](auto next, std::string_view path) {
                     const bool found = std::ranges::any_of(installed, [&](auto end) { return path.ends_with(end); });
                     return found ? next("kernel32.dll") : nullptr;
                 }),
        SIM_WRAP(GetProcAddress,
                 [](auto next, HMODULE module, const char* name) {
                     if (name != std::string_view("InitializeMonitorEx")) return next(module, name);
                     return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(InitializeMonitor));
                 }),
    };
    g_monitorCalls.clear();
    g_monitorIsComplete = true;
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "USBPRN01\\RWUSBPRN01\\");
    EXPECT_EQ(g_monitorCalls, " USBPRN01,end,close USBPRN02 USBPRN03,close RWUSBPRN01,end,close");

    installed = {"\\RwUsbMon"};
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "RWUSBPRN01\\");
    g_monitorIsComplete = false;
    EXPECT_EQ(Listed(UsbPort_EnumUsbPorts), "2007000c");
}

}  // namespace
}  // namespace zorsc::usbport

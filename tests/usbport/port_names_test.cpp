#include "usbport/port_names.h"

#include <gmock/gmock.h>

#include <cstring>

#include "base/scope_exit.h"
#include "sim/spooler.h"

namespace zorsc::usbport {
namespace {

struct Rule {
    int (*apply)(const char* name) noexcept;
    std::vector<std::pair<std::string, int>> fitting;
    std::vector<std::string> unfitting;
    int refusal = -1;
};

const Rule kRules[] = {
    {UsbPort_ParseUsbPortNumber,
     {{"USB000", 0}, {"USB001:", 1}, {"USB127", 127}, {"USB002:x", 2}},
     {"USB128", "USB0012", "usb001", "USB00A", "USB01/", "USB00:", "USB0", "USB", "USB001,USB002"}},
    {UsbPort_ParseUsbPrnPortNumber, {{"USBPRN01", 1}, {"USBPRN99:", 99}}, {"USBPRN00", "USBPRN100", "USBPRN"}},
    {UsbPort_ParseRwUsbPrnPortNumber, {{"RWUSBPRN42", 42}}, {"RWUSBPRN00", "USBPRN01", "RWUSBPRN"}},
    {UsbPort_ParseWin9xUsbPortNumber, {{"USBPRN03", 3}, {"RWUSBPRN04", 4}}, {"USB001"}},
    {UsbPort_ParseLptPortNumber, {{"LPT1", 1}, {"LPT3:", 3}}, {"LPT0", "LPT4", "LPT11", "LPT"}},
    {UsbPort_ParseComPortNumber, {{"COM1:", 1}, {"COM9", 9}}, {"COM0", "COM10", "COM"}},
    {UsbPort_ParseIrPortName, {{"IR", 0}, {"IR:", 0}}, {"IR1", "I"}},
    {UsbPort_ParseBthPortNumber, {{"BTH127:", 127}}, {"BTH128", "BTH"}},
    {UsbPort_ParseDot4PortNumber, {{"DOT4_010", 10}}, {"DOT4010", "DOT4_"}},
    {UsbPort_GetKx1394PortNumber, {{"QOKX1394_005", 5}}, {"QOKX1394_005:", "QOKX1394_128", "QOKX1394_"}},
    {UsbPort_IsKxnpPortName, {{"QOKXNP_x", 0}}, {"QOKXNP_", "qokxnp_x"}},
    {UsbPort_IsWsdPortName, {{"WSD-x", 0}}, {"WSD-", "WSDx"}},
    {UsbPort_IsUsbClassPortName, {{"USB005", 0}, {"USBPRN05", 0}, {"RWUSBPRN05", 0}}, {"LPT1"}},
    {UsbPort_IsWin9xUsbPortName, {{"USBPRN05", 1}, {"RWUSBPRN05", 1}}, {"USB005"}, 0},
};

TEST(PortNames, FollowTheirRulesAndAreNotReadPastTheirEnd) {
    // Each name is put where its NUL is the last byte that can be read.
    constexpr size_t kPage = 4096;
    auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_TRUE(VirtualAlloc(pages, kPage, MEM_COMMIT, PAGE_READWRITE));
    const ScopeExit release([&] { VirtualFree(pages, 0, MEM_RELEASE); });
    const auto atTheEdge = [&](const std::string& name) {
        return static_cast<char*>(std::memcpy(pages + kPage - name.size() - 1, name.c_str(), name.size() + 1));
    };

    for (const Rule& rule : kRules) {
        for (const auto& [name, result] : rule.fitting) EXPECT_EQ(rule.apply(atTheEdge(name)), result) << name;
        for (const std::string& name : rule.unfitting) EXPECT_EQ(rule.apply(atTheEdge(name)), rule.refusal) << name;
        EXPECT_EQ(rule.apply(atTheEdge("")), rule.refusal);
        EXPECT_EQ(rule.apply(nullptr), rule.refusal);
    }
}

TEST(StandardTcpIpPort, IsKnownByItsDescriptionOrItsMonitor) {
    sim::Spooler spooler;
    EXPECT_EQ(UsbPort_IsStandardTcpIpPort("IP_1"), -1);

    spooler.AddPort({.name = L"Bare"});
    spooler.AddPort({L"IP_1", L"Other", L"standard tcp/ip port"});
    spooler.AddPort({L"IP_2", L"tcpmon.dll", L"Port TCP/IP standard"});
    spooler.AddPort(sim::WsdPort(L"WSD-1", L"urn:uuid:1"));
    for (const char* name : {"IP_1", "ip_2"}) EXPECT_EQ(UsbPort_IsStandardTcpIpPort(name), 0) << name;
    for (const char* name : {"Bare", "WSD-1", "IP_", ""}) EXPECT_EQ(UsbPort_IsStandardTcpIpPort(name), -1) << name;
    EXPECT_EQ(UsbPort_IsStandardTcpIpPort(nullptr), -1);
}

}  // namespace
}  // namespace zorsc::usbport

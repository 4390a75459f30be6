#include "tests/netcore/session.h"

#include "base/wsd_device.h"
#include "netcore/resolve/device_properties.h"
#include "netcore/resolve/port_classifiers.h"
#include "netcore/resolve/printer_ip_resolver.h"
#include "sim/device_tree.h"
#include "sim/spooler.h"
#include "sim/windows_version.h"

namespace zorsc::netcore {
namespace {

class Resolver : public testing::Test {
protected:
    ~Resolver() override { EXPECT_EQ(spooler.OpenHandles() + devices.OpenLists(), 0u); }

    // The address that a session takes for a printer on this port, or the result of its failure.
    std::wstring AddressOn(const std::wstring& port) {
        queue.port = port;
        const Session session;
        if (const int32_t result = pu2SetPrinterName(session, queue.name.c_str())) return std::to_wstring(result);
        CWideString address;
        pu2GetIP(session, address);
        return address.GetString();
    }

    sim::Spooler spooler;
    sim::DeviceTree devices;
    sim::Queue& queue = spooler.Add({});
};

TEST_F(Resolver, TakesTheHostOfAStandardTcpIpPort) {
    spooler.AddPort(sim::TcpIpPort(L"IP_1", L"192.0.2.31")).monitor = L"other.dll";
    spooler.AddPort(sim::TcpIpPort(L"IP_2", L"localhost")).description = L"Standard-TCP/IP-Port";
    spooler.AddPort(sim::TcpIpPort(L"QOKXNP_01", L"192.0.2.33"));
    spooler.AddPort(sim::TcpIpPort(L"IP_4", L""));
    spooler.AddPort({L"LPT1:", L"Local Port", L"Local Port", {{L"HostAddress", sim::WideBytes(L"192.0.2.35")}}});

    EXPECT_EQ(AddressOn(L"IP_1"), L"192.0.2.31");
    EXPECT_THAT(AddressOn(L"IP_2"), testing::AnyOf(L"127.0.0.1", L"::1"));
    for (const wchar_t* port : {L"QOKXNP_01", L"IP_4", L"LPT1:", L"IP_1,IP_2", L"IP_9", L""}) {
        EXPECT_EQ(AddressOn(port), L"-6") << port;
    }
    EXPECT_EQ(pu2SetPortName(Session(), L"IP_1"), 0);
    EXPECT_EQ(pu2SetPrinterName(Session(), L"No such printer"), -6);

    const sim::Hook failingMonitor = SIM_WRAP(XcvDataW, [](auto next, auto... arguments) {
        const BOOL result = next(arguments...);
        *std::get<sizeof...(arguments) - 1>(std::tie(arguments...)) = ERROR_ACCESS_DENIED;
        return result;
    });
    EXPECT_EQ(AddressOn(L"IP_1"), L"-6");
}

TEST_F(Resolver, FindsAWsdPortsOwnDevice) {
    spooler.AddPort(sim::WsdPort(L"WSD-1", L"urn:uuid:AB-12/print"));
    sim::Device& nameless = devices.Add(sim::WsdDevice(L"", L"http://192.0.2.66/"));
    nameless.properties[SPDRP_ENUMERATOR_NAME] = sim::DeviceProperty::Text(L"");
    devices.Add(sim::WsdDevice(L"ab-13", L"http://192.0.2.67/"));
    devices.Add(sim::WsdDevice(L"ab-12", L"")).properties.erase(SPDRP_LOCATION_INFORMATION);
    devices.Add(sim::WsdDevice(L"ab-12", L"http://192.0.2.12:5357/wsd"));

    for (const auto& [minor, identity] :
         {std::pair<DWORD, DWORD>{1, SPDRP_ENUMERATOR_NAME}, {2, SPDRP_BASE_CONTAINERID}}) {
        const sim::Hooks windows = sim::PretendWindows(6, minor);
        EXPECT_EQ(AddressOn(L"WSD-1"), L"192.0.2.12");
        nameless.properties[identity] = sim::DeviceProperty::Text(L"");
        EXPECT_EQ(AddressOn(L"WSD-1"), L"192.0.2.12");
        nameless.properties.erase(identity);
        EXPECT_EQ(AddressOn(L"WSD-1"), L"-6");
    }
}

TEST_F(Resolver, GivesTheHostsOfAPrinterUnresolved) {
    spooler.AddPort(sim::WsdPort(L"WSD-1", L"urn:uuid:1")).values[L"HostAddress"] = sim::WideBytes(L"by-tcp");
    devices.Add(sim::WsdDevice(L"1", L"http://by-wsd/"));
    queue.port = L"WSD-1";
    CWideString host;
    EXPECT_TRUE(CPrinterIPResolver::ResolveTCP(queue.name.c_str(), host) && host.View() == L"by-tcp");
    EXPECT_TRUE(CPrinterIPResolver::ResolveWSD(queue.name.c_str(), host) && host.View() == L"by-wsd");
    EXPECT_TRUE(!CPrinterIPResolver::ResolveTCP(L"No such printer", host) && host.View().empty());
}

TEST_F(Resolver, DumpsADevicesProperties) {
    devices.Add({.interfaceClass = kWsdDeviceInterface,
                 .properties = {{SPDRP_DEVICEDESC, sim::DeviceProperty::Text(L"QV")},
                                {SPDRP_HARDWAREID, {REG_MULTI_SZ, sim::WideBytes(L"a") + std::string("b\0", 2)}},
                                {SPDRP_COMPATIBLEIDS, {REG_BINARY, "?"}},
                                {SPDRP_BASE_CONTAINERID, {REG_DWORD, std::string("\1\1\0\0", 4)}}}});
    const UniqueDeviceList list(SetupDiGetClassDevsW(&kWsdDeviceInterface, nullptr, nullptr, DIGCF_DEVICEINTERFACE));
    SP_DEVINFO_DATA device = {};
    CWideString text;
    ASSERT_TRUE(DumpDeviceProperties(list.get(), device, text));
    EXPECT_THAT(text.GetString(), testing::StartsWith(L"SPDRP_DEVICEDESC(0):\tQV(REG_SZ)\r\n"
                                                      L"SPDRP_HARDWAREID(1):\t\r\n\t\t\ta\r\n\t\t\tb(REG_MULTI_SZ)\r\n"
                                                      L"SPDRP_COMPATIBLEIDS(2):\tOther Data(REG_BINARY)\r\n"
                                                      L"SPDRP_UNUSED0(3):\tNO DATA\r\n"));
    EXPECT_THAT(text.GetString(), testing::EndsWith(L"SPDRP_BASE_CONTAINERID(36):\t257(REG_DWORD_LITTLE_ENDIAN)\r\n"));
    EXPECT_TRUE(!GetRegTypeName(12, text) && text.View().empty());
}

TEST(PortNames, AreClassified) {
    struct Case {
        const wchar_t* name;
        int kxnp, wsd, usb, kind;
    };
    const Case cases[] = {
        {L"qokxnp_01", 0, -1, -1, 1},  {L"QOKXNP_0", -1, -1, -1, 1},    {L"wsd-1", -1, 0, -1, 1},
        {L"WSD-", -1, -1, -1, 1},      {L"WSD-1,WSD-2", -1, -1, -1, 1}, {L"usb001", -1, -1, 1, 1},
        {L"USB127:x", -1, -1, 127, 1}, {L"USB128", -1, -1, -1, 1},      {L"USB001x", -1, -1, -1, 1},
        {L"USB01", -1, -1, -1, 1},     {L"USB-01", -1, -1, -1, 1},      {L"\\\\srv\\file:", -1, -1, -1, 3},
        {L"\\\\srv", -1, -1, -1, 2},   {L"a HTTP://x", -1, -1, -1, 0},  {L"x\\\\y", -1, -1, -1, 1},
    };
    for (const auto& [name, kxnp, wsd, usb, kind] : cases) {
        EXPECT_EQ(std::tuple(IsKXNPPortName(name), IsWSDPortName(name), GetUSBPortNumber(name), GetPortPathKind(name)),
                  std::tuple(kxnp, wsd, usb, PortPathKind{kind}))
            << name;
    }
}

}  // namespace
}  // namespace zorsc::netcore

// What the command manager finds out about a printer.

#include <gmock/gmock.h>

#include "base/text.h"
#include "cmdmng/printerinfoholder.h"
#include "cmdmng/wsdcontroller.h"
#include "sim/bidi.h"
#include "sim/device_tree.h"
#include "sim/windows_version.h"

namespace zorsc::cmdmng {
namespace {

using Holder = CPrinterInfoHolder;
using sim::DeviceProperty;

class Printers : public testing::Test {
protected:
    ~Printers() override { EXPECT_EQ(spooler.OpenHandles() + devices.OpenLists(), 0u); }

    sim::Printer printer;
    sim::Spooler spooler;
    sim::Bidi bidi{spooler};
    sim::DeviceTree devices;
    sim::Queue& queue = spooler.Add({.printer = &printer, .address = L"printer.example"});
};

TEST_F(Printers, GetTheirRoadFromPortDeviceIdAndServer) {
    spooler.AddPort(sim::TcpIpPort(L"IP_1", L"127.0.0.1"));
    spooler.AddPort({L"IP_2", L"tcpmon.dll", L"Other", {{L"HostAddress", sim::WideBytes(L"127.0.0.2")}}, L"\\\\srv"});
    spooler.AddPort(sim::WsdPort(L"WSD-1", L"urn:uuid:1"));
    const struct {
        const wchar_t* port;
        const char* deviceId;
        const wchar_t* server;
        ProtocolType type;
        std::wstring_view address = {};
    } cases[] = {
        {L"USBxyz:", "", L"", ProtocolType::Usb},
        {L"USB001", "", L"\\\\srv", ProtocolType::Bidi},
        {L"USB0012", "", L"", ProtocolType::None},
        {L"WSD-1", "SOJ:A,kemtU;", L"", ProtocolType::Http, L"printer.example"},
        {L"WSD-1", "SOJ:A, KEMT;", L"", ProtocolType::Wsd, L"urn:uuid:1"},
        {L"WSD-1", "CMD:KEMT;SOJ:;", L"", ProtocolType::Wsd, L"urn:uuid:1"},
        {L"WSD-2", "", L"", ProtocolType::Wsd},
        {L"WSD-", "", L"", ProtocolType::None},
        {L"IP_1", "", L"", ProtocolType::Http, L"127.0.0.1"},
        {L"IP_2", "", L"\\\\srv", ProtocolType::Http, L"127.0.0.2"},
        {L"IP_2", "", L"", ProtocolType::None},
    };
    Holder holder;
    for (const auto& [port, deviceId, server, type, address] : cases) {
        queue.port = port;
        queue.server = server;
        printer.SetDeviceId(deviceId);
        ASSERT_TRUE(holder.Initialize(queue.name.c_str()));
        EXPECT_EQ(holder.GetProtocolType(), type) << testing::PrintToString(port) << deviceId;
        EXPECT_EQ(ViewOf(type == ProtocolType::Wsd ? holder.GetEndPoint() : holder.GetHostName()), address);
    }
    queue.status = PRINTER_STATUS_OFFLINE;
    EXPECT_TRUE(holder.IsPrinterOnline()) << "it has no handle to ask";
}

TEST_F(Printers, GiveTheirDriverNameWholeOrNotAtAll) {
    queue.driver.name = L"abc";
    const UniquePrinter handle = OpenPrinterByName(queue.name.c_str());
    wchar_t name[4] = L"???";
    EXPECT_EQ(Holder::QueryDriverName(handle.get(), name, 3), 4u);
    EXPECT_STREQ(name, L"");
    EXPECT_EQ(Holder::QueryDriverName(handle.get(), name, 4), 3u);
    EXPECT_STREQ(name, L"abc");
    EXPECT_STREQ(Holder::QueryDriverNameAlloc(handle.get()).get(), L"abc");
    EXPECT_FALSE(Holder::QueryDriverNameAlloc(INVALID_HANDLE_VALUE));
}

TEST_F(Printers, AreNotTakenForADeviceWithoutAnIdentity) {
    constexpr GUID kQueueClass = {1, 0, 0, {}};
    constexpr GUID kWsdClass = {2, 0, 0, {}};
    spooler.AddPort(sim::WsdPort(L"WSD-1", L"urn:uuid:ab-2"));
    for (const auto& [uuid, host] : {std::pair{L"", L"nobody"}, {L"ab-1", L"other"}, {L"ab-2", L"ours"}}) {
        sim::Device& device = devices.Add(sim::WsdDevice(uuid, L"http://" + std::wstring(host) + L":5357/x"));
        device.setupClass = kWsdClass;
        if (*uuid) continue;
        device.properties[SPDRP_BASE_CONTAINERID] = device.properties[SPDRP_ENUMERATOR_NAME] =
            DeviceProperty::Text(L"");
    }
    devices.Add({.setupClass = kQueueClass,
                 .properties = {{SPDRP_FRIENDLYNAME, DeviceProperty::Text(L"ORVIA qv-100")},
                                {SPDRP_BASE_CONTAINERID, DeviceProperty::Text(L"{ab-2}")}}});

    const sim::Hooks hooks = {
        SIM_HOOK(SetupDiClassGuidsFromNameW,
                 [&](std::wstring_view name, GUID* guids, DWORD room, DWORD* needed) {
                     *needed = 1;
                     if (room == 0) return sim::Fail(ERROR_INSUFFICIENT_BUFFER);
                     *guids = name == L"PrintQueue" ? kQueueClass : name == L"WSDPrintDevice" ? kWsdClass : GUID{};
                     return TRUE;
                 }),
        // The WSD monitor of Windows 7 answers a size query with success.
        SIM_WRAP(
            XcvDataW,
            [](auto next, HANDLE port, auto name, auto in, DWORD n, BYTE* out, DWORD size, auto needed, auto status) {
                const BOOL result = next(port, name, in, n, out, size, needed, status);
                if (!out) *status = ERROR_SUCCESS;
                return result;
            }),
    };
    for (const DWORD minor : {1, 2}) {
        const sim::Hooks version = sim::PretendWindows(6, minor);
        EXPECT_STREQ(Holder::QueryHostNameFromPnPXID(nullptr, L"WSD-1").get(), L"ours");
        EXPECT_STREQ(CWSDController::QueryPresentationUrl(queue.name.c_str(), L"WSD-1").get(), L"http://ours:5357/x");
        EXPECT_FALSE(CWSDController::QueryPresentationUrl(L"absent", L"WSD-9"));
    }
}

TEST(WsdTexts, AreCutOutOfWhatSurroundsThem) {
    for (const auto& [text, stripped] : {std::pair{L"<![CDATA[a>]]> \n", L"a>"},
                                         {L"<![CDATA[]]>", L"<![CDATA[]]>"},
                                         {L" <![CDATA[abc]]>", L" <![CDATA[abc]]>"},
                                         {L"a text without any", L"a text without any"}}) {
        EXPECT_EQ(CWSDProxy::StripCData(text), stripped);
    }

    GlobalBytes document;
    const auto cut = [&](std::string_view bytes) {
        CWSDController::CreateODRAResponse(AsBytes(bytes).data(), bytes.size(), document.data.put(), &document.size);
        return AsText(document.Bytes());
    };
    EXPECT_EQ(cut("</odra:cmd><odra:cmd a>b</odra:cmd>c</odra:cmd>"),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<odra:cmd a>b</odra:cmd>");
    EXPECT_EQ(cut("<odra:cmd a>b"), "");
    EXPECT_EQ(cut("b</odra:cmd>"), "");

    UniqueGlobal<wchar_t> host;
    WORD port = 0;
    ASSERT_TRUE(CWSDController::CrackUrl(L"http://host:81/path", 14, host.put(), &port));
    EXPECT_STREQ(host.get(), L"host");
    EXPECT_EQ(port, 81);
}

}  // namespace
}  // namespace zorsc::cmdmng

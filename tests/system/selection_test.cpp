// Which transport an open takes.

#include "base/winsock.h"
#include "tests/system/client.h"

#include "sim/windows_version.h"

namespace system_test {
namespace {

// The transport of an open, told from which library holds a handle; or the code of its failure.
std::string Outcome(Client& client, SCResultCode result) {
    const SCTransportKind kind = SCGetConnectionType(client.handle);
    if (result != SC_OK) return kind == SC_TRANSPORT_NONE ? std::to_string(result) : "open after a failure";
    if (kind == SC_TRANSPORT_SPOOLER) return "spooler";
    if (kind == SC_TRANSPORT_MANAGER) return "manager";
    if (kind == SC_TRANSPORT_LOCAL && client.pu1.openHandles == 1) return "pu1";
    if (kind == SC_TRANSPORT_KEMT && client.pu3.openHandles == 1) return "pu3";
    if (kind != SC_TRANSPORT_KEMT || client.pu2.openHandles != 1) return "the wrong kind";
    return client.pu2.calls.back() == L"SetIP 127.0.0.1" ? "address" : "name";
}

struct Row {
    const wchar_t* port;
    const char* deviceId;
    uint32_t mode;
    const char* local;
    const char* shared;
};

void ExpectOutcomes(decltype(SCOpen) open, DWORD driverVersion, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        for (const bool shared : {false, true}) {
            Client client(Client::Unopened{shared ? Road::Spooler : Road::Pu1});
            client.queue.port = row.port;
            client.queue.driver.version = driverVersion;
            client.printer.SetDeviceId(row.deviceId);
            client.spooler.AddPort(sim::TcpIpPort(row.port, L"127.0.0.1")).server = client.queue.server;
            EXPECT_EQ(Outcome(client, open(client.handle, row.mode)), shared ? row.shared : row.local)
                << testing::PrintToString(row.port) << row.deviceId << " mode " << row.mode << " shared " << shared;
        }
    }
}

TEST(Selection, FollowsPortDeviceIdAndMode) {
    const auto rows = {
        Row{L"USB001", "SOJ:X;", 0, "pu1", "spooler"},
        Row{L"USB127:", "SOJ:KEMTu,X;", 3, "pu3", "spooler"},
        Row{L"USB0A0", "SOJ:KEMTu;", 1, "pu3", "5"},
        Row{L"USB001", "SOJ:KEMT,kemtu;", 0, "pu1", "spooler"},
        Row{L"USB001", "", 0, "7", "spooler"},
        Row{L"WSD-1", "SOJ:KEMT;", 0, "name", "address"},
        Row{L"WSD-1", "SOJ:KEMT,X;", 1, "name", "address"},
        Row{L"WSD-1", "SOJ:KEMTu;", 0, "pu1", "spooler"},
        Row{L"WSD-1", "SOJ:X;", 1, "pu1", "5"},
        Row{L"WSD-1", "", 0, "7", "7"},
        Row{L"BTH001", "", 0, "spooler", "spooler"},
        Row{L"BTH001", "", 1, "5", "5"},
        Row{L"IP_1", "", 1, "name", "address"},
        Row{L"USB128", "", 0, "name", "address"},
        Row{L"USB001x", "", 0, "name", "address"},
        Row{L"usb001", "", 0, "name", "address"},
        Row{L"WSD-", "", 0, "name", "address"},
    };
    ExpectOutcomes(SCOpen, 3, rows);
    ExpectOutcomes(SCOpen_mnt, 3, rows);
    ExpectOutcomes(SCOpen, 4, {{L"USB001", "SOJ:X;", 3, "pu1", "spooler"}, {L"IP_1", "", 3, "name", "address"}});
}

TEST(Selection, KnowsTheCommandManagerForVersion4Drivers) {
    ExpectOutcomes(SCOpen_mnt, 4,
                   {
                       {L"USB001", "", 0, "manager", "manager"},
                       {L"USB001", "", 1, "5", "5"},
                       {L"WSD-1", "SOJ:X;", 1, "manager", "manager"},
                       {L"WSD-1", "SOJ:KEMT;", 3, "manager", "manager"},
                       {L"IP_1", "", 3, "manager", "manager"},
                       {L"WSD-1", "SOJ:KEMTu;", 0, "name", "address"},
                       {L"WSD-1", "", 3, "7", "7"},
                       {L"BTH001", "", 1, "name", "address"},
                       {L"IP_1", "", 0, "name", "address"},
                   });
}

TEST(Selection, ProbesPu3OnceForAHandle) {
    const struct {
        int32_t probe;
        const char* first;
        const char* second;
    } cases[] = {{0, "pu3", "pu3"}, {-18, "pu1", "pu1"}, {-11, "9", "12"}};

    for (const auto& [probe, first, second] : cases) {
        Client client(Client::Unopened{Road::Pu3});
        if (probe != 0) client.pu3.write = [&](auto...) { return probe; };
        EXPECT_EQ(Outcome(client, client.Open()), first);
        SCClose(client.handle);
        client.pu3.write = [](auto...) { return -1; };
        EXPECT_EQ(Outcome(client, client.Open()), second);
    }

    Client silent(Client::Unopened{Road::Pu3});
    silent.printer.AnswerNext("");
    EXPECT_EQ(Outcome(silent, silent.Open()), "pu3");
    EXPECT_THAT(silent.pu3.calls,
                ElementsAre(L"Open", L"SetPrinterName Orvia QV-100", L"SetUrl /orvia/qv/command2/port1", L"Write",
                            L"Close", L"Open", L"SetPrinterName Orvia QV-100"));
    EXPECT_EQ(silent.printer.Received().at(0).serviceType, "print");
}

TEST(Selection, DoesWithoutPu3BeforeVista) {
    const sim::Hooks xp = sim::PretendWindows(5, 1);
    Client client(Client::Unopened{Road::Pu3});
    EXPECT_EQ(Outcome(client, client.Open()), "pu1");
}

TEST(Selection, FallsBackToPu1UnlessTheTrialOpenTimedOut) {
    for (const auto& [code, outcome] : {std::pair{-7, "pu1"}, {-1, "pu1"}, {-6, "9"}}) {
        Client client(Client::Unopened{Road::Pu2});
        client.pu2.setPrinterName = [&](auto...) { return code; };
        EXPECT_EQ(Outcome(client, client.Open()), outcome);
        EXPECT_EQ(client.pu2.openHandles, 0);
    }
}

TEST(Selection, PassesOnlyABareNumericAddress) {
    // Windows takes an IPv6 address in brackets and with any zone; Wine does not.
    const sim::Hook lenient = SIM_WRAP(GetAddrInfoW, [](auto next, const wchar_t* host, auto... rest) {
        return next(std::wstring_view(host).find(L"fe80") <= 1 ? L"fe80::1" : host, rest...);
    });
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"[fe80::1%4]", L"SetIP fe80::1"}, {L"fe80::2%4", L"SetIP fe80::2"}, {L"localhost", nullptr}, {L"", nullptr}};

    for (const auto& [announced, call] : cases) {
        Client client(Client::Unopened{Road::Spooler});
        client.queue.port = L"IP_1";
        client.queue.address = announced;
        ASSERT_EQ(client.Open(), call ? SC_OK : SC_ERR_UNREACHABLE);
        if (!call) continue;
        EXPECT_THAT(client.pu2.calls, ElementsAre(L"Open", L"SetIF 1", call));

        // The address is not left over for an open that goes by name.
        SCClose(client.handle);
        client.queue.attributes = 0;
        EXPECT_EQ(Outcome(client, client.Open()), "name");
    }
}

}  // namespace
}  // namespace system_test

// The interface: handles, settings, and what goes over the wire.

#include "tests/netcore/session.h"

#include "netcore/util/wide_string.h"
#include "sim/clock.h"

namespace zorsc::netcore {
namespace {

using testing::ElementsAre;
using Pu2 = NetworkTest;

TEST_F(Pu2, ChecksTheHandleBeforeTheArguments) {
    const Session other;
    const ZORPU2_HANDLE closed = pu2Open();
    ASSERT_EQ(pu2Close(closed), 0);

    for (const ZORPU2_HANDLE handle : {closed, ZORPU2_HANDLE{}}) {
        EXPECT_THAT((std::vector{pu2Close(handle), pu2SetIF(handle, 9), pu2SetPortName(handle, nullptr),
                                 pu2SetTimeout(handle, 9, 0), pu2Write(handle, nullptr, 0, 0),
                                 pu2Read(handle, nullptr, nullptr, nullptr), pu2SetReadDeadline(handle, 0),
                                 pu2RequireNewConnection(handle)}),
                    testing::Each(-3));
        EXPECT_EQ(pu2IsValidHandle(handle), 0);
        CWideString text = L"stale";
        pu2GetIP(handle, text);
        EXPECT_EQ(text.View(), L"");
    }
    EXPECT_EQ(pu2IsValidHandle(other), 1);
    EXPECT_EQ(other.Write("still works"), 0);
}

TEST_F(Pu2, RefusesBadArgumentsAndLateSettings) {
    Session session;
    char byte = 0;
    uint32_t number = 1;
    EXPECT_EQ(pu2SetIF(session, 3), -2);
    EXPECT_EQ(pu2SetIF(session, 1), -4);
    EXPECT_EQ(pu2SetIP(session, L"localhost"), -5);
    EXPECT_EQ(pu2SetPortName(session, nullptr), -1);
    EXPECT_THAT(
        (std::vector{pu2SetIP(session, nullptr), pu2SetPrinterName(session, nullptr), pu2SetTimeout(session, 3, 1),
                     pu2SetTimeout(session, 1, 0), pu2SetTimeout(session, 2, 0), pu2SetEventBufferSize(session, 1023),
                     pu2Write(session, nullptr, 0, 0), pu2Read(session, nullptr, &number, &number),
                     pu2Read(session, &byte, nullptr, &number), pu2Read(session, &byte, &number, nullptr)}),
        testing::Each(-14));

    ASSERT_EQ(session.Write("x"), 0);
    EXPECT_THAT((std::vector{pu2SetIP(session, L"::1"), pu2SetPortName(session, L"x"), pu2SetPrinterName(session, L"x"),
                             pu2SetUrl(session, L"/"), pu2SetTimeout(session, 2, 0), pu2SetEventType(session, 1)}),
                testing::Each(-4));
    CWideString address, path;
    pu2GetIP(session, address);
    pu2GetUrl(session, path);
    EXPECT_EQ(address.View(), L"192.0.2.7");
    EXPECT_EQ(path.View(), kCommandPath);
}

TEST_F(Pu2, RefusesAReadWithNoRoomBeforeItsRequest) {
    Session session;
    const auto readIntoNothing = [&] {
        char byte = 0;
        uint32_t size = 0, more = 7;
        return std::tuple(pu2Read(session, &byte, &size, &more), size, more);
    };
    const auto exchange = [&] {
        printer.AnswerNext("answer");
        EXPECT_EQ(session.Write("x"), 0);
        EXPECT_EQ(readIntoNothing(), std::tuple(-1, 0u, 7u));
        EXPECT_EQ(session.ReadAll(), "answer");
    };

    EXPECT_EQ(readIntoNothing(), std::tuple(-1, 0u, 7u));
    exchange();
    EXPECT_EQ(readIntoNothing(), std::tuple(-1, 0u, 7u));
    exchange();
    EXPECT_EQ(network.Requests().size(), 4u);
}

TEST_F(Pu2, NeedsAnInterfaceType) {
    const ZORPU2_HANDLE handle = pu2Open();
    char byte = 0;
    uint32_t size = 1, more = 0;
    EXPECT_EQ(pu2SetIP(handle, L"127.0.0.1"), 0);
    EXPECT_EQ(pu2Write(handle, &byte, 1, 0), -14);
    EXPECT_LT(pu2Read(handle, &byte, &size, &more), 0);
    EXPECT_THAT(network.Destinations(), testing::IsEmpty());
    pu2Close(handle);
}

TEST(Pu2ErrorString, NamesKnownCodesOnly) {
    for (const auto& [code, name] : std::map<int, std::wstring>{{1, L"ZORPU2_ERR_NOCONTENT"},
                                                                {-8, L"ZORPU2_ERR_TOO_MATCH_SESSIONS"},
                                                                {-9, L"ZORPU2_ERR_CONNECTION_CLOSED"},
                                                                {-17, L"UNKNOWN CODE"}}) {
        CWideString text = L"stale";
        EXPECT_EQ(pu2GetErrorString(code, text), 1);
        EXPECT_EQ(text.View(), name);
    }
}

TEST_F(Pu2, PostsCommandsAndGetsTheirAnswersOnOneConnection) {
    Session session;
    ASSERT_EQ(pu2SetTimeout(session, kTimeoutHeader, 15), 0);
    ASSERT_EQ(session.Write(sim::Document("Cleaning", "maintenance", "")), 0);
    EXPECT_EQ(session.Write("out of turn"), -10);
    EXPECT_EQ(session.ReadAll(100), sim::Response("Cleaning", "maintenance"));
    ASSERT_EQ(session.Write("0123456789"), 0);

    const auto requests = network.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].bytes,
              "GET /orvia/qv/command2/port1 HTTP/1.1\r\nHost: 192.0.2.7\r\nConnection: Keep-Alive\r\n"
              "X-KEMT-Version: 1.0\r\n\r\n");
    EXPECT_EQ(requests[2].bytes,
              "POST /orvia/qv/command2/port1 HTTP/1.1\r\nHost: 192.0.2.7\r\nConnection: Keep-Alive\r\n"
              "Content-Type: application/octet-stream\r\nContent-Length: 10\r\nX-KEMT-Version: 1.0\r\n"
              "X-KEMT-Timeout: 15\r\n\r\n0123456789");
    EXPECT_THAT(network.Destinations(), ElementsAre(L"192.0.2.7:80"));
}

TEST_F(Pu2, WritesABodyInChunks) {
    const Session session(L"/caf\u00E9");
    const std::string last(300, 'z');
    EXPECT_EQ(session.Write("hello", 1), 0);
    EXPECT_EQ(session.Write("", 0), 0);
    EXPECT_EQ(session.Write(last, 0), 0);
    ASSERT_EQ(network.Requests().size(), 1u);
    EXPECT_EQ(network.Requests()[0].bytes,
              "POST /caf\xC3\xA9 HTTP/1.1\r\nHost: 192.0.2.7\r\nConnection: Keep-Alive\r\n"
              "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\nX-KEMT-Version: 1.0\r\n\r\n"
              "5\r\nhello\r\n12C\r\n" +
                  last + "\r\n0\r\n\r\n");
}

TEST_F(Pu2, KeepsTheZoneOutOfTheHostHeader) {
    if (!network.HasIpv6()) GTEST_SKIP();
    Session session(kCommandPath, L"fe80::1%4");
    ASSERT_EQ(pu2SetMasterPortOption(session, kMasterPortScan), 0);
    EXPECT_EQ(session.ReadAll(), printer.DeviceId());
    EXPECT_THAT(network.Destinations(), ElementsAre(L"[fe80::1%4]:80"));
    EXPECT_THAT(network.Requests().at(0).bytes,
                testing::EndsWith("\r\nHost: [fe80::1]\r\nConnection: Keep-Alive\r\nX-KEMT-Version: 1.0\r\n"
                                  "X-KEMT-Property: DeviceID(Scan)\r\n\r\n"));
}

TEST_F(Pu2, SendsRawDataToPort9100) {
    const std::string large(3'000'000, 'j');
    {
        Session session(L"", L"192.0.2.7", kInterfacePort9100);
        EXPECT_EQ(session.Write("", 0), 0);
        EXPECT_EQ(session.Write("job", 0), 0);
        EXPECT_EQ(session.Write(large, 1), 0);
        EXPECT_EQ(session.Read(), -4);
    }
    ASSERT_TRUE(network.AwaitIdle());
    EXPECT_TRUE(network.RawJobs() == std::vector{"job" + large});
    EXPECT_THAT(network.Destinations(), ElementsAre(L"192.0.2.7:9100"));
}

TEST_F(Pu2, WaitsAsLongAsThePathOrTheCallerSays) {
    constexpr int64_t kMillisecondsPerSecond = 1000, kMicrosecondsPerMillisecond = 1000;
    sim::Clock clock;
    clock.StopRealTime();  // So that no time passes since the request went out, however slowly it went.
    std::set<int64_t> waitsMs;
    const sim::Hook watch = SIM_WRAP(select, [&](auto next, int n, fd_set* r, fd_set* w, fd_set* e, auto* limit) {
        waitsMs.insert(limit->tv_sec * kMillisecondsPerSecond + limit->tv_usec / kMicrosecondsPerMillisecond);
        return next(n, r, w, e, limit);
    });
    const wchar_t* slowPath = L"/orvia/qv/command2/port2";
    for (const auto& [path, set, expected] : {std::tuple<const wchar_t*, uint32_t, int64_t>{kCommandPath, 0, 3},
                                              {slowPath, 0, 20},
                                              {slowPath, 7, 7},
                                              {slowPath, 4'294'968, 4'294'967}}) {
        waitsMs.clear();
        const Session session(path);
        pu2SetTimeout(session, kTimeoutConnection, set);
        EXPECT_EQ(session.Write("x"), 0);
        EXPECT_THAT(waitsMs, ElementsAre(expected * kMillisecondsPerSecond));
    }
}

class Pu2Events : public NetworkTest {
protected:
    Pu2Events() {
        pu2SetCommandType(session, kCommandTypeKxnpNotify);
        pu2SetEventType(session, kEventTypePuScan);
    }
    Session session{kEventPath};
};

TEST_F(Pu2Events, AreReadFromTheReplyToThePost) {
    const std::string event = std::string(4000, 'a') + std::string(96, 'b');
    printer.AnswerNext(event);
    ASSERT_EQ(session.Write("x"), 0);
    for (const uint32_t more : {1, 1, 1, 1, 0}) {
        ASSERT_EQ(session.Read(1000), 0);
        EXPECT_EQ(session.more, more);
    }
    EXPECT_EQ(session.body, event);
    ASSERT_EQ(network.Requests().size(), 1u);
    EXPECT_THAT(network.Requests()[0].head,
                testing::EndsWith("1.0\r\nX-KEMT-CommandType: KXNPNotify\r\nX-KEMT-EventType: PuScan\r\n\r\n"));

    printer.AnswerNext(event + "c");
    EXPECT_EQ(session.Write("x"), -16);
}

TEST_F(Pu2Events, NeedBothTypesBeforeTheyAreWritten) {
    pu2SetEventType(session, 0);
    EXPECT_EQ(session.Write("x"), -4);
    EXPECT_THAT(network.Destinations(), testing::IsEmpty());
    EXPECT_EQ(pu2SetEventType(session, kEventTypePuScan), 0);
    EXPECT_EQ(session.Write("x"), 0);
    EXPECT_EQ(network.Requests().size(), 1u);
}

TEST_F(Pu2Events, DoNotCutShortAGetOnTheirPath) {
    const std::string body(500, 'g');
    ReplyWith({.body = body});
    EXPECT_EQ(session.ReadAll(100), body);
}

}  // namespace
}  // namespace zorsc::netcore

// What a session makes of slow, broken and hostile printers.

#include "tests/netcore/session.h"

#include <chrono>
#include <numeric>

#include "base/limits.h"
#include "sim/clock.h"

namespace zorsc::netcore {
namespace {

using Peer = NetworkTest;
using Then = sim::HttpReply::Then;

TEST_F(Peer, StatusesDecideTheResultAndTheState) {
    struct Case {
        int status, afterPost, afterGet, nextRead;
    };
    for (const Case& test : {Case{204, -14, 1, 0}, {404, -14, -14, 0}, {409, -10, -10, -1}, {503, -8, -8, -1}}) {
        SCOPED_TRACE(test.status);
        Session writer, reader;
        ReplyWith({test.status});
        EXPECT_EQ(writer.Write("x"), test.afterPost);
        EXPECT_EQ(pu2SetUrl(writer, L"/idle/again"), 0);
        EXPECT_EQ(writer.Write("x"), -1);

        ReplyWith({test.status});
        char buffer[100];
        uint32_t size = sizeof buffer, more = 7;
        EXPECT_EQ(pu2Read(reader, buffer, &size, &more), test.afterGet);
        EXPECT_EQ(std::pair(size, more), std::pair(100u, 7u));
        if (test.nextRead == 0) ReplyWith({.body = "ready"});
        EXPECT_EQ(reader.Read(), test.nextRead);
    }
}

TEST_F(Peer, ARefusalsBodyIsNotAwaited) {
    ReplyWith({.raw = "HTTP/1.1 409 Conflict\r\nContent-Length: 50\r\n\r\nbusy"});
    EXPECT_EQ(Session().Write("x"), -10);
}

TEST_F(Peer, ConnectionsThatFailAreNotTriedAgain) {
    for (const int32_t type : {kInterfaceHttp, kInterfacePort9100}) {
        network.RefuseConnections(true);
        const Session refused(kCommandPath, L"192.0.2.7", type);
        EXPECT_EQ(refused.Write("x"), -7);
        network.RefuseConnections(false);
        EXPECT_EQ(refused.Write("x"), type == kInterfaceHttp ? -10 : -1);
    }

    // A connect has a limit of its own, which no time-out of the session cuts short.
    constexpr DWORD kConnectLimit = 2000;
    for (const uint32_t seconds : {0u, 1u}) {
        DWORD waited = 0;
        const sim::Hook silent = SIM_HOOK(WSAWaitForMultipleEvents, [&](DWORD, auto*, BOOL, DWORD timeout, BOOL) {
            waited = timeout;
            return DWORD{WSA_WAIT_TIMEOUT};
        });
        Session session;
        if (seconds > 0) pu2SetTimeout(session, kTimeoutConnection, seconds);
        EXPECT_EQ(session.Read(), -7);
        EXPECT_EQ(waited, kConnectLimit) << seconds;
    }
}

TEST_F(Peer, EachStepHasItsOwnResultForABrokenOffReply) {
    constexpr size_t kInHead = 5, kInBody = 45;
    struct Case {
        size_t stopAt;
        Then then;
        int afterPost, afterGet;
    };
    for (const Case& test : {Case{0, Then::Wait, -12, -12},
                             {kInHead, Then::Wait, -12, -12},
                             {kInBody, Then::Wait, -1, -11},
                             {0, Then::Close, -1, -1},
                             {kInHead, Then::Close, -1, -1},
                             {kInBody, Then::Close, -1, -1},
                             {0, Then::Reset, -13, -13},
                             {kInBody, Then::Reset, -13, -13}}) {
        SCOPED_TRACE(testing::Message() << test.stopAt << " " << static_cast<int>(test.then));
        const auto run = [&](auto exchange) {
            const sim::Hook stall = test.then == Then::Wait ? TimeOutReceive(test.stopAt > 0) : nullptr;
            ReplyWith({.body = std::string(50, 'b'), .stopAt = test.stopAt, .then = test.then});
            const auto result = exchange();
            EXPECT_TRUE(network.AwaitIdle());
            return result;
        };
        EXPECT_EQ(run([] { return Session().Write("x"); }), test.afterPost);
        EXPECT_EQ(run([] { return std::stoi(Session().ReadAll()); }), test.afterGet);
    }
}

TEST_F(Peer, ALateReplyToAPostCanBeAwaitedAgain) {
    const sim::Hook late = TimeOutReceive(0);
    Session session;
    printer.AnswerNext("answer");
    EXPECT_EQ(session.Write("x"), -12);
    EXPECT_EQ(session.Write("ignored", 1), 0);
    EXPECT_EQ(session.Write("ignored"), 0);
    EXPECT_EQ(session.ReadAll(), "answer");
    EXPECT_EQ(network.Requests().size(), 2u);
}

TEST_F(Peer, ABodyThatStallsIsDeliveredAsFarAsItCame) {
    const sim::Hook stall = TimeOutReceive(2);
    Session session;
    const std::string body(50, 'b');
    ReplyWith({.body = body, .cuts = {45, 55}});
    EXPECT_EQ(session.Read(), 0);
    EXPECT_EQ(session.Read(), 0);
    EXPECT_EQ(std::pair(session.body.size(), session.more), std::pair(size_t{16}, 1u));
    EXPECT_EQ(session.Read(), 0);
    EXPECT_EQ(std::pair(session.body, session.more), std::pair(body, 0u));
}

// A printer that sends or takes a little now and then, and a session whose time-out is one second.
class Pacing : public NetworkTest {
protected:
    static constexpr auto kPace = std::chrono::milliseconds(100);
    static constexpr auto kCallTimeout = std::chrono::seconds(1);
    static inline const std::string kBody = std::string(30, 'p');  // Three seconds' worth.
    // On real sockets a call must end before a second time-out has passed. One that was not cut at its time-out would
    // wait for the rest of a reply that trickles in, three seconds, or for a printer that takes nothing, for ever.
    static constexpr auto kBeforeTheRest = 2 * kCallTimeout;

    struct PacedSession : Session {
        explicit PacedSession(int32_t interfaceType = kInterfaceHttp)
            : Session(kCommandPath, L"192.0.2.7", interfaceType) {
            EXPECT_EQ(pu2SetTimeout(*this, kTimeoutConnection, 1), 0);
        }
    };

    // A reply whose bytes from `paceFrom` on trickle in.
    void ReplyPaced(size_t paceFrom) { ReplyWith({.body = kBody, .pace = kPace, .paceFrom = paceFrom}); }
    static size_t HeadSize() { return sim::HttpReply{.body = kBody}.Bytes().size() - kBody.size(); }

    // The call's result, once it has been seen to end in time.
    static int32_t Timed(auto call) {
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = call();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kBeforeTheRest);
        return result;
    }
};

TEST_F(Pacing, AReplyThatTricklesInTimesOut) {
    struct Case {
        bool post;
        size_t paceFrom;
        int32_t result;
    };
    for (const Case& test : {Case{true, 0, -12}, {true, HeadSize() + 2, -1}, {false, 0, -12}}) {
        SCOPED_TRACE(testing::Message() << test.post << " " << test.paceFrom);
        PacedSession session;
        ReplyPaced(test.paceFrom);
        EXPECT_EQ(Timed([&] { return test.post ? session.Write("x") : session.Read(); }), test.result);
    }
}

TEST_F(Pacing, APrinterThatTakesAJobSlowlyGetsItWhole) {
    static constexpr ULONG kTakenAtOnce = 64;
    constexpr size_t kPieces = 15;  // Half as long again as the time-out.
    const std::string job(kPieces * kTakenAtOnce, 'j');
    for (const int32_t type : {kInterfaceHttp, kInterfacePort9100}) {
        SCOPED_TRACE(type);
        PacedSession session(type);
        if (type == kInterfaceHttp) printer.AnswerNext("answer");
        {
            const sim::Hook few = SIM_WRAP(WSASend, [](auto next, SOCKET socket, WSABUF* buffer, auto... rest) {
                WSABUF some = {std::min(buffer->len, kTakenAtOnce), buffer->buf};
                return next(socket, &some, rest...);
            });
            const sim::Hook slow =
                SIM_WRAP(select, [](auto next, int n, fd_set* reading, fd_set* writing, auto... rest) {
                    if (writing) Sleep(static_cast<DWORD>(kPace.count()));
                    return next(n, reading, writing, rest...);
                });
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(session.Write(job), 0);
            EXPECT_GT(std::chrono::steady_clock::now() - start, kCallTimeout);
        }
        if (type == kInterfaceHttp) {
            EXPECT_EQ(session.ReadAll(), "answer");
        }
    }
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(network.Requests().at(0).body, job);
    EXPECT_THAT(network.RawJobs(), testing::ElementsAre(job));
}

TEST_F(Pacing, APrinterThatTakesNothingEndsTheWriteInTime) {
    const std::string large(kMaxResponseSize, 'j');  // More than a connection holds.
    network.StopReading();
    for (const int32_t type : {kInterfaceHttp, kInterfacePort9100}) {
        const PacedSession session(type);
        EXPECT_EQ(Timed([&] { return session.Write(large, 1); }), -11);
        EXPECT_EQ(session.Write("again"), -1);
    }
}

// Together more than the time-out, and each far from its limit.
constexpr DWORD kConnecting = 1'200;  // As when a SYN has to be sent again.
constexpr DWORD kThinking = 200;

// From when the request is out, whatever the connect took.
TEST_F(Pacing, AnAnswerHasTheWholeTimeOut) {
    const sim::Hook resent = SIM_WRAP(WSAWaitForMultipleEvents, [](auto next, auto... arguments) {
        Sleep(kConnecting);
        return next(arguments...);
    });
    const auto late = [](sim::HttpReply reply) {
        return [reply](const sim::HttpRequest&, sim::HttpReply& honest) {
            sim::Pause(kThinking);
            honest = reply;
        };
    };
    network.ReplyNext(late({}));
    EXPECT_EQ(PacedSession().Write("x"), 0);
    network.ReplyNext(late({.body = "answer"}));
    EXPECT_EQ(PacedSession().ReadAll(), "answer");
}

TEST_F(Pacing, ABodyThatTricklesInIsDeliveredInParts) {
    constexpr size_t kMaxReads = 20;
    constexpr size_t kChunkSize = 4;  // So that a call may end within a chunk's size line or its end.
    for (const size_t chunkSize : {size_t{0}, kChunkSize}) {
        SCOPED_TRACE(chunkSize);
        PacedSession session;
        sim::HttpReply reply = {.body = kBody, .chunkSize = chunkSize, .pace = kPace};
        reply.paceFrom = reply.Bytes().find("\r\n\r\n") + 4 + 2;  // The head and a little of the body at once.
        ReplyWith(reply);
        std::vector<uint32_t> more;
        do {
            ASSERT_EQ(Timed([&] { return session.Read(); }), 0);
            more.push_back(session.more);
        } while (session.more && more.size() < kMaxReads);
        EXPECT_EQ(session.body, kBody);
        EXPECT_GE(more.size(), 3u);
    }
}

// Until the next write, the caller's read deadline ends the waits for more of a body as the time-out would. The head
// of an answer is awaited for as long as ever.
TEST_F(Pacing, AReadDeadlineCutsTheWaitsForMoreOfABodyUntilTheNextWrite) {
    using std::chrono::milliseconds;
    constexpr uint32_t kCutMs = 300;
    const auto timed = [](auto call) {
        const auto start = std::chrono::steady_clock::now();
        const int32_t result = call();
        return std::pair(result, std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start));
    };
    PacedSession session;
    ASSERT_EQ(pu2SetReadDeadline(session, 0), 0);
    printer.AnswerNext("answer");
    ASSERT_EQ(session.Write("x"), 0);
    sim::HttpReply shortBody = {.body = "answer", .pace = kPace};
    shortBody.paceFrom = shortBody.Bytes().size() - shortBody.body.size() + 1;
    ReplyWith(shortBody);
    EXPECT_EQ(session.ReadAll(), "answer");

    ASSERT_EQ(pu2SetReadDeadline(session, 0), 0);
    ReplyPaced(HeadSize() + 2);
    session.body.clear();
    ASSERT_EQ(session.Read(), 0);
    EXPECT_EQ(session.more, 1u);
    const size_t withTheHead = session.body.size();
    EXPECT_GE(withTheHead, 2u);
    const auto [none, atOnce] = timed([&] { return session.Read(); });
    EXPECT_EQ(none, -11);
    EXPECT_LT(atOnce, milliseconds(kCallTimeout) / 2) << "a wait would have taken the time-out";

    ASSERT_EQ(pu2SetReadDeadline(session, kCutMs), 0);
    const auto [some, cut] = timed([&] { return session.Read(); });
    EXPECT_EQ(std::pair(some, session.more), std::pair(0, 1u));
    EXPECT_GT(session.body.size(), withTheHead);
    EXPECT_GE(cut, milliseconds(kCutMs) - kPace);
    EXPECT_LT(cut, kCallTimeout - kPace);
}

TEST_F(Peer, AReplyToAPostHasACeiling) {
    for (const size_t size : {size_t{100'000}, kMaxResponseSize + 1}) {
        network.ReplyNext([size](auto&, sim::HttpReply& reply) { reply.body.resize(size); });
        EXPECT_EQ(Session().Write("x"), size > kMaxResponseSize ? -1 : 0);
    }
}

TEST_F(Peer, ShortSendsAreContinued) {
    const sim::Hook trickle = SIM_WRAP(WSASend, [](auto next, SOCKET socket, WSABUF* buffer, auto... rest) {
        WSABUF some = {std::min(buffer->len, 7ul), buffer->buf};
        return next(socket, &some, rest...);
    });
    std::string body(100, 0);
    std::iota(body.begin(), body.end(), 0);
    ASSERT_EQ(Session().Write(body), 0);
    EXPECT_EQ(network.Requests().at(0).body, body);
}

TEST_F(Peer, AChunkIsNeverSentTwice) {
    int sends = 0;
    const sim::Hook stall = SIM_WRAP(select, [&](auto next, int n, fd_set* reading, auto... rest) {
        return !reading && (++sends == 3 || sends == 5) ? 0 : next(n, reading, rest...);
    });
    const Session session;
    EXPECT_EQ(session.Write("first", 1), 0);
    EXPECT_EQ(session.Write("last"), -11);  // Nothing of it went out, so it may be repeated.
    EXPECT_EQ(session.Write("last"), -11);  // It went out, but the end of the body did not.
    EXPECT_EQ(session.Write("last"), -1);
}

// A printer that closes a connection as a request comes on it: only a GET is sent again, only once, and only where the
// connection had carried an exchange before. What the printer received shows what went out.
TEST_F(Peer, ARequestDroppedAsItComesGoesOutOnceMoreOnlyIfItIsAGetOnAKeptConnection) {
    const std::string command = sim::Document("Cleaning", "maintenance", "");
    const std::string answer = sim::Response("Cleaning", "maintenance");
    network.HandAnswersToAnyConnection();
    const auto drop = [](const sim::HttpRequest&, sim::HttpReply& reply) {
        reply.status = 503;  // So that the printer keeps the answer for the next connection.
        reply.stopAt = 0;
        reply.then = Then::Close;
    };
    const auto sent = [&] {
        std::string methods;
        for (const sim::HttpRequest& request : network.Requests()) methods += request.method + " ";
        network.ReplyAlways({});
        return std::pair(methods, network.Destinations().size());
    };
    {
        Session session;
        ASSERT_EQ(session.Write(command), 0);
        network.ReplyNext(drop);  // The GET, on the connection that carried the POST.
        EXPECT_EQ(session.ReadAll(), answer);
        network.ReplyNext(drop);  // The next POST: what the printer did with it is not known.
        EXPECT_EQ(session.Write(command), ZORPU2_ERR_CONNECTION_CLOSED);
        ASSERT_EQ(session.Write(command), 0);
        EXPECT_EQ(session.ReadAll(), answer);
    }
    EXPECT_EQ(sent(), std::pair(std::string("POST GET GET POST POST GET "), size_t{3}));
    {
        Session session;
        ASSERT_EQ(session.Write(command), 0);
        network.ReplyAlways(drop);  // The GET sent again is dropped too.
        EXPECT_EQ(session.ReadAll(), "-1");
    }
    EXPECT_EQ(sent(), std::pair(std::string("POST GET GET POST POST GET POST GET GET "), size_t{5}));

    // On a connection made for it, a request is never sent again.
    network.ReplyAlways(drop);
    EXPECT_EQ(Session().Write(command), -1);
    network.ReplyAlways(drop);
    EXPECT_EQ(Session().ReadAll(), "-1");
    EXPECT_EQ(sent(), std::pair(std::string("POST GET GET POST POST GET POST GET GET POST GET "), size_t{7}));
}

// The head of an answer is awaited for one time-out from its first request, however often that goes out.
TEST_F(Peer, AGetSentAgainWaitsWhatIsLeftOfTheTimeOutForItsHead) {
    constexpr DWORD kDroppedAfterMs = 1'000;
    constexpr DWORD kAnsweredAfterMs = 2'500;  // Within a time-out of its own, but not within what is left.
    Session session;
    ASSERT_EQ(session.Write(sim::Document("Cleaning", "maintenance", "")), 0);
    network.ReplyNext([](const sim::HttpRequest&, sim::HttpReply& reply) {
        sim::Pause(kDroppedAfterMs);
        reply.status = 503;
        reply.stopAt = 0;
        reply.then = Then::Close;
    });
    network.ReplyNext([](const sim::HttpRequest&, sim::HttpReply&) { sim::Pause(kAnsweredAfterMs); });

    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(session.ReadAll(), "-12");
    EXPECT_LT(GetTickCount64() - start, kDroppedAfterMs + kAnsweredAfterMs);
    EXPECT_EQ(network.Requests().size(), 3u);
}

}  // namespace
}  // namespace zorsc::netcore

// How a session reads replies framed in any way that HTTP allows, and when it keeps their connection for the next
// request.

#include "tests/netcore/session.h"

#include <atomic>

#include "netcore/http/tail_reader.h"

namespace zorsc::netcore {
namespace {

using Framing = NetworkTest;
using Then = sim::HttpReply::Then;

const std::string kOkLine = "HTTP/1.1 200 OK\r\n";
const std::string kChunkedHead = kOkLine + "transfer-encoding:  Chunked \r\n\r\n";

TEST_F(Framing, ADeviceIdMayBeCutAtAnyByte) {
    Session session;
    pu2SetMasterPortOption(session, kMasterPortPrint);
    for (const auto& [body, id] : std::map<std::string, std::string>{{"LLMFG:O;", "MFG:O;"}, {"LL", ""}, {"L", "L"}}) {
        for (const size_t chunkSize : {0, 1, 5}) {
            sim::HttpReply reply = {.body = body, .chunkSize = chunkSize};
            for (size_t cut = 1; cut < reply.Bytes().size(); ++cut) {
                reply.cuts = {cut};
                ReplyWith(reply);
                ASSERT_EQ(session.ReadAll(), id) << "chunks of " << chunkSize << ", cut at " << cut;
            }
            reply.cuts = {};
            ReplyWith(reply);
            ASSERT_EQ(session.ReadAll(1), id) << "chunks of " << chunkSize << ", read bytewise";
        }
    }

    ReplyWith({204});
    EXPECT_EQ(session.Read(), 1);
    EXPECT_EQ(session.ReadAll(), printer.DeviceId());
}

// A chunked reply is whole once its tail has come, however that is split or paced, and the next request goes out on
// the same connection, as it must to a printer that keeps a command with the connection that carried it. A tail that
// has not come within the waits for its reply leaves the reply whole, and the next request goes out on a new one.
TEST_F(Framing, AChunkedReplyIsWholeOnceItsTailHasCome) {
    using namespace std::chrono_literals;
    // Where a tail that never comes was awaited twice.
    constexpr auto kBeforeASecondWait = 2 * std::chrono::milliseconds(kDefaultSessionTimeoutMs);
    struct Case {
        const char* name;
        std::string tail;  // Behind the last size line.
        std::chrono::milliseconds lateBy = {};
        std::chrono::milliseconds pace = {};
        bool comes = true;
    };
    const Case cases[] = {
        {"with the last chunk", "\r\n"},
        {"with trailers", "Checksum: 1\r\nX-Note: a, b\r\n\r\n"},
        {"a byte at a time", "Checksum: 1\r\n\r\n", {}, 1ms},
        {"in lines that end in a line feed alone", "Checksum: 1\n\n", {}, 1ms},
        {"a little late", "\r\n", 20ms},
        {"late", "Checksum: 1\r\n\r\n", 300ms},
        {"never", "\r\n", {}, {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        network.ReplyAlways([&](const sim::HttpRequest& request, sim::HttpReply& reply) {
            reply.chunkSize = 16;
            std::string bytes = reply.Bytes();
            bytes.replace(bytes.size() - 2, 2, test.tail);
            reply.raw = bytes;
            reply.paceFrom = bytes.size() - test.tail.size();
            reply.lateBy = test.lateBy;
            reply.pace = test.pace;
            if (!test.comes && request.method == "GET") reply.stopAt = reply.paceFrom;
        });
        Session session;
        const size_t connectedBefore = network.Destinations().size();
        for (const char* state : {"idle", "printing"}) {
            const std::string status = sim::Response("GetStatus", "print", "OK", sim::Element("odra:status", state));
            printer.AnswerNext(status);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(session.Write(sim::Document("GetStatus", "print", "")), 0);
            EXPECT_EQ(session.ReadAll(), status);
            // A tail that never comes is awaited for the time-out of its reply, and no more.
            if (!test.comes) {
                EXPECT_LT(std::chrono::steady_clock::now() - start, kBeforeASecondWait);
            }
        }
        // Where the tails of the answers never come, each command goes out on a connection of its own.
        EXPECT_EQ(network.Destinations().size() - connectedBefore, test.comes ? 1u : 2u);
        network.ReplyAlways({});
    }
}

// The tail is more of the body: the caller's read deadline cuts its wait, which the head's time-out does not.
TEST_F(Framing, TheReadDeadlineCutsTheWaitForATail) {
    constexpr DWORD kReadDeadlineMs = 100;
    constexpr ULONGLONG kUncutWaitMs = kDefaultSessionTimeoutMs;  // Where the deadline did not cut the wait.
    const std::string reply = kChunkedHead + "2\r\nok\r\n0\r\n";
    Session session;
    ReplyWith({.raw = reply + "\r\n", .stopAt = reply.size()});
    ASSERT_EQ(pu2SetReadDeadline(session, kReadDeadlineMs), 0);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(session.ReadAll(), "ok");
    EXPECT_LT(GetTickCount64() - start, kUncutWaitMs);
}

// What cannot become a whole tail is not awaited: a line that has begun as no trailer line can, and the tail of a
// refusal, whose body is not worth waiting for either. The next request goes out on a new connection.
TEST_F(Framing, WhatCannotBecomeAWholeTailIsNotAwaited) {
    constexpr ULONGLONG kUncutWaitMs = kDefaultSessionTimeoutMs;  // Where the rest of the tail was awaited.
    const std::string kChunks = kChunkedHead + "2\r\nok\r\n0\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {kChunks + "HTTP/1.1 200", "ok"},
        {kChunks + "X-Sum : 1", "ok"},
        {"HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n", "-14"},
    };
    for (const auto& [sent, first] : cases) {
        SCOPED_TRACE(sent);
        const size_t connectedBefore = network.Destinations().size();
        Session session;
        ReplyWith({.raw = sent + "\r\n\r\n", .stopAt = sent.size()});
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(session.ReadAll(), first);
        EXPECT_LT(GetTickCount64() - start, kUncutWaitMs);
        ReplyWith({.body = "next"});
        EXPECT_EQ(session.ReadAll(), "next");
        EXPECT_EQ(network.Destinations().size() - connectedBefore, 2u);
    }
}

TEST_F(Framing, BrokenAndEndlessRepliesFail) {
    const auto header = [](size_t headSize) {
        const std::string start = kOkLine + "Content-Length: 2\r\nX: ";
        return start + std::string(headSize - start.size() - 4, 'x') + "\r\n\r\nok";
    };
    const auto chunks = [](const std::string& sizeLine) { return kChunkedHead + sizeLine + "\r\nok\r\n0\r\n\r\n"; };
    const auto length = [](const std::string& text) { return kOkLine + "Content-Length: " + text + "\r\n\r\nok"; };
    const auto coded = [](const std::string& codings) {
        return kOkLine + "Transfer-Encoding: " + codings + "\r\n\r\n2\r\nok\r\n0\r\n\r\n";
    };
    const std::pair<std::string, std::string> cases[] = {
        {header(300 * 1024), "ok"},
        {header(300 * 1024 + 1), "-1"},
        {kOkLine + std::string(400 * 1024, 'x'), "-1"},
        {chunks("2;" + std::string(4094, 'x')), "ok"},
        {chunks("2;" + std::string(4095, 'x')), "-1"},
        {chunks("-2"), "-1"},
        {chunks("80000000"), "-1"},
        {chunks("10000000000000002"), "-1"},
        {chunks("x"), "-1"},
        {chunks("1"), "-1"},
        {kChunkedHead + "2\r\nok\rx0\r\n\r\n", "-1"},
        {length("+2"), "-1"},
        {length("-2"), "-1"},
        {length("-0"), "-1"},
        {length("abc"), "-1"},
        {length("2abc"), "-1"},
        {length(""), "-1"},
        {length("2, 4"), "-1"},
        {length("2\r\nContent-Length: 4"), "-1"},
        {length("4294967298"), "-1"},
        {coded("gzip, chunked"), "-1"},
        {coded("chunked\r\nTransfer-Encoding: gzip"), "-1"},
        {kOkLine + "no colon\r\nContent-Length: 2\r\n\r\nok", "-1"},
        {kOkLine + "X: " + '\0' + "\r\nContent-Length: 9\r\n\r\nok", "-1"},
        {"HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", "-1"},
        {"HTTP/1 200 OK\r\nContent-Length: 2\r\n\r\nok", "-1"},
    };
    for (const auto& [raw, expected] : cases) {
        ReplyWith({.raw = raw});
        EXPECT_EQ(Session().ReadAll(), expected) << raw.substr(0, 80) << " of " << raw.size();
    }
}

TEST_F(Framing, RepliesAreFramedAsHttpFramesThemAndTheNextRequestGoesOut) {
    const std::string kInterim = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\nX: y\r\n\r\n";
    struct Case {
        std::string raw;
        Then then;
        std::string first;
        size_t connections;  // That the two requests went out on.
        std::vector<size_t> cuts = {};
        size_t stopAt = std::string::npos;
    };
    const std::string kBehindEmptyLines = "\r\n\r\n" + kOkLine + "Content-Length: 2\r\n\r\nok";
    const std::string kWhole = kOkLine + "Content-Length: 2\r\n\r\nok";
    const std::string kChunks = kChunkedHead + "2\r\nok\r\n0\r\n";  // Without the tail.
    const std::string kNoContent = "HTTP/1.1 204 No Content\r\n\r\n";
    // Were it taken for the reply to the next request, that would give "stray".
    const std::string kStray = kOkLine + "Content-Length: 5\r\n\r\nstray";
    const Case cases[] = {
        {kOkLine + "Server: x\r\n\r\nup to the close", Then::Close, "up to the close", 2},
        // Said to end, the connection is left without a look, although this printer keeps it.
        {kOkLine + "Connection: Keep-Alive, close\r\nContent-Length: 2\r\n\r\nok", Then::Wait, "ok", 2},
        {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", Then::Wait, "ok", 2},
        // One length, however often it is said.
        {kOkLine + "Content-Length: 2 , 2\r\ncontent-length:2\r\n\r\nok", Then::Wait, "ok", 1},
        {"HTTP/1.0 200 OK\r\nconnection: keep-alive\r\nContent-Length: 2\r\n\r\nok", Then::Wait, "ok", 1},
        {kInterim + kOkLine + "Content-Length: 2\r\n\r\nok", Then::Wait, "ok", 1},
        {"HTTP/1.1 204 No Content\r\n\r\n", Then::Wait, "1", 1},
        {"HTTP/1.1 304 Not Modified\r\nContent-Length: 99\r\n\r\n", Then::Wait, "-14", 1},
        // Empty lines before a status line are passed over, whether they come with it or wait behind the last reply.
        {kBehindEmptyLines, Then::Wait, "ok", 1},
        {kBehindEmptyLines.substr(4) + "\r\n", Then::Wait, "ok", 1, {kBehindEmptyLines.size() - 4}},
        {kChunks + "\r\n\r\n\r\n", Then::Wait, "ok", 1},
        {kNoContent + "\r\n", Then::Wait, "1", 1},
        // A reply with both codings and a length, or with chunks from a printer that does not speak HTTP/1.1, is read
        // by its chunks; but its head may have been read otherwise on the way, so its connection is not trusted.
        {kOkLine + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n2\r\nok\r\n0\r\n\r\n", Then::Wait, "ok", 2},
        {"HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         Then::Wait, "ok", 2},
        // What no request asked for ends a kept connection, whether it came with the end of the reply or after it.
        {kChunks + "\r\n" + kStray, Then::Wait, "ok", 2},
        {kChunks + "A: b\r\n\r\n" + kStray, Then::Wait, "ok", 2},
        {kChunks + kNoContent, Then::Wait, "ok", 2},
        {kNoContent + kStray, Then::Wait, "1", 2},
        {kWhole + kStray, Then::Wait, "ok", 2, {kWhole.size()}},
        {kWhole + kStray, Then::Wait, "ok", 2, {kWhole.size()}, kWhole.size() + 4},
        // So does a tail that goes astray, or that has not come whole within the waits for it, however little of it
        // is missing.
        {kChunks + ": no name\r\n\r\n", Then::Wait, "ok", 2},
        {kChunks + kStray, Then::Wait, "ok", 2, {kChunks.size()}, kChunks.size() + 4},
        {kChunks + "\r", Then::Wait, "ok", 2},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 50\r\n\r\nbusy", Then::Wait, "-14", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.raw);
        const size_t connectedBefore = network.Destinations().size();
        Session session;
        ASSERT_EQ(pu2SetTimeout(session, kTimeoutConnection, 1), 0);  // For the tails that do not come.
        ReplyWith({.raw = test.raw, .cuts = test.cuts, .stopAt = test.stopAt, .then = test.then});
        EXPECT_EQ(session.ReadAll(), test.first);
        // What the printer sends behind its reply has come by the next request.
        ASSERT_TRUE(network.AwaitReplied());
        ReplyWith({.body = "next"});
        EXPECT_EQ(session.ReadAll(), "next");
        EXPECT_EQ(network.Destinations().size() - connectedBefore, test.connections);
    }
}

// Such a tail answers no request: the next one goes out on a new connection, and no more of it is read than a tail
// may hold.
TEST_F(Framing, EndlessTrailersEndTheirConnection) {
    constexpr size_t kMuchMore = 4;
    std::string trailers;
    while (trailers.size() < kMuchMore * TailReader::kMaxTailSize) trailers += "A: b\r\n";
    std::atomic<size_t> taken = 0;
    const sim::Hook counted =
        SIM_WRAP(WSARecv, [&](auto next, SOCKET socket, WSABUF* buffers, DWORD count, DWORD* received, auto... rest) {
            const int result = next(socket, buffers, count, received, rest...);
            if (result == 0 && received) taken += *received;
            return result;
        });
    Session session;
    ReplyWith({.body = "ok", .chunkSize = 2, .trailers = trailers});
    ReplyWith({.body = "next"});
    EXPECT_EQ(session.ReadAll(), "ok");
    const size_t connectedBefore = network.Destinations().size();
    EXPECT_EQ(session.ReadAll(), "next");
    EXPECT_EQ(network.Destinations().size() - connectedBefore, 1u);
    EXPECT_LT(taken, 2 * TailReader::kMaxTailSize);
}

}  // namespace
}  // namespace zorsc::netcore

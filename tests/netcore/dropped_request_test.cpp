// What a session sends, and gives, where a printer loses a request on a connection that it had kept.

#include "tests/netcore/session.h"

#include "base/scope_exit.h"
#include "sim/clock.h"

namespace zorsc::netcore {
namespace {

using Then = sim::HttpReply::Then;
using IdleTimer = NetworkTest;

class DroppedOnAKeptConnection : public NetworkTest {
protected:
    DroppedOnAKeptConnection() {
        printer.AnswerNext("answer");
        EXPECT_EQ(session.Write("command"), 0);
        EXPECT_EQ(session.ReadAll(), "answer");
    }

    // The methods of the requests that the printer received after the first exchange.
    std::string Later() const {
        std::string methods;
        const std::vector<sim::HttpRequest> requests = network.Requests();
        for (size_t i = 2; i < requests.size(); ++i) methods += requests[i].method + " ";
        return methods;
    }

    Session session;
};

// A job in chunks is never cut: where its head or its end is lost, it is failed, and nothing of it goes out again.
TEST_F(DroppedOnAKeptConnection, AJobInChunksThatIsCutIsFailedAndNoneOfItGoesOutAgain) {
    bool resetting = true;
    const sim::Hook reset = SIM_WRAP(WSASend, [&](auto next, auto... arguments) {
        if (!std::exchange(resetting, false)) return next(arguments...);
        WSASetLastError(WSAECONNRESET);
        return SOCKET_ERROR;
    });
    EXPECT_EQ(session.Write("first", 1), ZORPU2_ERR_CONNECTION_ABORTED);
    EXPECT_EQ(session.Write("second", 1), ZORPU2_ERR_OPERATION_CONFLICTED);
    EXPECT_EQ(session.Write("last"), ZORPU2_ERR_OPERATION_CONFLICTED);
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(Later(), "");
}

TEST_F(DroppedOnAKeptConnection, AJobInChunksWhoseReplyIsDroppedIsFailed) {
    ASSERT_EQ(session.Write("first", 1), 0);
    ReplyWith({.stopAt = 0, .then = Then::Close});
    EXPECT_EQ(session.Write("last"), ZORPU2_ERR_FATAL);
    // The reply is awaited again, and nothing more is sent.
    EXPECT_EQ(session.Write("again", 1), 0);
    EXPECT_NE(session.Write("again"), 0);
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(Later(), "POST ");
    EXPECT_EQ(network.Requests().back().body, "firstlast");
}

// Only a request that the call handed over whole can have been dropped unanswered as it came: a call that waits again
// for the reply to an earlier one fails as any other read.
TEST_F(DroppedOnAKeptConnection, AReplyAwaitedAgainIsNoRequestDroppedAsItCame) {
    const sim::Hook late = TimeOutReceive(0);
    ReplyWith({.stopAt = 0, .then = Then::Close});
    EXPECT_EQ(session.Write("command"), ZORPU2_ERR_READING_TIMEOUT);
    EXPECT_EQ(session.Write("command"), ZORPU2_ERR_FATAL);
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(Later(), "POST ");
}

// A reply that has begun was not dropped unanswered: the request is not sent again, whether it is a POST or a GET.
TEST_F(DroppedOnAKeptConnection, AReplyBrokenOffAfterItsFirstBytesFailsItsRequest) {
    constexpr size_t kInHead = 5;
    ReplyWith({.stopAt = kInHead, .then = Then::Close});
    EXPECT_EQ(session.Write("command"), ZORPU2_ERR_FATAL);

    Session reader;
    ReplyWith({.body = "first"});
    ASSERT_EQ(reader.ReadAll(), "first");
    ReplyWith({.body = "answer", .stopAt = kInHead, .then = Then::Close});
    EXPECT_EQ(reader.ReadAll(), "-1");
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(Later(), "POST GET GET ");
}

// A printer may close a connection that it has kept idle just as the next request comes. A request that must go out
// on a new connection meets no such timer, and the connection that it was made for is kept.
TEST_F(IdleTimer, IsNotMetByARequestOnANewConnection) {
    constexpr DWORD kIdleLimitMs = 600;
    // The printer's idle timer counts only the time that the test lets pass, and no connection reads it once it is
    // gone.
    sim::Clock clock;
    network.TimeIdlenessOn(clock);
    const zorsc::ScopeExit closed([&] { EXPECT_TRUE(network.AwaitIdle()); });
    network.DropRequestsAfterIdle(sim::NetworkPrinter::Drop{std::chrono::milliseconds(kIdleLimitMs)});
    Session session;
    const auto exchange = [&] {
        printer.AnswerNext("answer");
        const int32_t written = session.Write("command");
        return written == 0 ? session.ReadAll() : std::to_string(written);
    };
    EXPECT_EQ(exchange(), "answer");
    clock.Advance(2 * kIdleLimitMs);
    ASSERT_EQ(pu2RequireNewConnection(session), 0);
    EXPECT_EQ(exchange(), "answer");
    EXPECT_EQ(exchange(), "answer");
    EXPECT_EQ(network.Destinations().size(), 2u);
    EXPECT_EQ(network.Requests().size(), 6u);
}

}  // namespace
}  // namespace zorsc::netcore

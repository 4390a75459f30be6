// What a session sends, and gives, where a printer loses a request on a connection that it had kept.

#include "tests/netcore/session.h"

namespace zorsc::netcore {
namespace {

using Then = sim::HttpReply::Then;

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
    EXPECT_EQ(session.Write("again", 1), 0);
    EXPECT_NE(session.Write("again"), 0);
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(Later(), "POST ");
    EXPECT_EQ(network.Requests().back().body, "firstlast");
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

}  // namespace
}  // namespace zorsc::netcore

// A printer that is slow but sound is answered, and a command that fails leaves the open ready for the next.

#include "tests/system/client.h"

namespace system_test {
namespace {

constexpr uint64_t kQueryTimeoutMs = 1'000;

// Where the body of a reply begins.
size_t BodyOffset(const sim::HttpReply& reply) {
    return reply.Bytes().find("\r\n\r\n") + 4;
}

size_t Count(const std::vector<sim::HttpRequest>& requests, std::string_view method) {
    return std::ranges::count(requests, method, &sim::HttpRequest::method);
}

TEST(SlowPrinters, AreAnsweredCommandAfterCommandOnOneOpen) {
    // Each of its two replies comes after most of a query's time-out, and an answer's head apart from its body.
    constexpr DWORD kThinkingMs = kQueryTimeoutMs * 6 / 10;
    const std::string capability = sim::Response("GetCapability", "print");
    for (const Road road : {Road::Network, Road::Http}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        client.network->ReplyAlways([](const sim::HttpRequest& request, sim::HttpReply& reply) {
            sim::Pause(kThinkingMs);
            if (request.method == "GET") reply.cuts = {BodyOffset(reply)};
        });
        for (int query = 0; query < 2; ++query) {
            client.printer.AnswerNext(capability);
            EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), (Answer{SC_OK, capability}));
        }
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_THAT(client.printer.Operations(),
                    ElementsAre("GetCapability", "GetCapability", "GetStatus", "GetStatus"));
        client.network->ReplyAlways({});
    }
}

TEST(SlowPrinters, AreAskedForTheAnswerWhenTheirReplyToTheCommandCameLate) {
    constexpr DWORD kReplyAfterMs = kQueryTimeoutMs + 400;  // Well within the reply's own time-out of 3 s.
    const std::string capability = sim::Response("GetCapability", "print");
    for (const Road road : {Road::Network, Road::Http}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        client.network->ReplyAlways([](const sim::HttpRequest& request, sim::HttpReply& reply) {
            if (request.method == "POST") sim::Pause(kReplyAfterMs);
            if (request.method == "GET") reply.cuts = {BodyOffset(reply)};
        });
        client.printer.AnswerNext(capability);
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), (Answer{SC_OK, capability}));
        EXPECT_THAT(client.printer.Operations(), ElementsAre("GetCapability"));
        EXPECT_EQ(Count(client.network->Requests(), "GET"), 1u);
        client.network->ReplyAlways({});
    }
}

TEST(SlowPrinters, AreAnsweredOverUsbWhileTheAnswerIsStillBeingRead) {
    constexpr uint64_t kTimeoutMs = 2'000;
    constexpr DWORD kReadyBeforeDeadlineMs = 250;  // Its five reads take 100 ms each.
    Client client(Road::Usb);
    client.KeepUsbTimeOnTheClock();
    const std::string capability = sim::Response("GetCapability", "print", "OK", std::string(20'000, ' '));
    client.printer.AnswerAlways([&](const sim::Command&, std::string) {
        client.clock.Advance(kTimeoutMs - kReadyBeforeDeadlineMs);
        return capability;
    });
    EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), (Answer{SC_OK, capability}));
}

TEST(NextCommand, GoesOutAfterOneWhoseReplyDidNotComeInTime) {
    constexpr uint32_t kConnectionTimeoutSeconds = 1;
    constexpr DWORD kReplyAfterMs = 2'000;
    Client client(Road::Network);
    ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, kConnectionTimeoutSeconds), SC_OK);
    client.network->ReplyNext([](const sim::HttpRequest&, sim::HttpReply&) { sim::Pause(kReplyAfterMs); });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_TRANSPORT});
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus"));
}

TEST(NextCommand, GoesOutAfterOneWhoseAnswerWasNotReadToItsEnd) {
    Client client(Road::Network);
    ASSERT_EQ(client.StartJob(), SC_OK);
    EXPECT_EQ(client.Clean({{}, SC_OPTION_SEND_ONLY}), SC_OK);  // Its answer is never asked for.
    EXPECT_EQ(client.EndJob(), SC_OK);
    EXPECT_THAT(client.printer.Operations(), ElementsAre("StartJob", "Cleaning", "EndJob"));
}

}  // namespace
}  // namespace system_test

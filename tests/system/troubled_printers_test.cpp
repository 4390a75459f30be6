// A printer in trouble, whose answers are whole but no document, is asked again only after a pause, so that a command
// floods neither the printer nor the computer's ports for outgoing connections.

#include "tests/system/client.h"

namespace system_test {
namespace {

using Reply = sim::HttpReply;

constexpr uint64_t kTimeoutMs = 1'000;
constexpr uint64_t kPauseMs = 50;  // The library's, before it asks again.
constexpr size_t kMostAsks = kTimeoutMs / kPauseMs + 1;

// Each ask but the first follows a whole pause, and none begins once the deadline has passed.
void ExpectPaced(size_t asks, ULONGLONG slept) {
    EXPECT_LE(asks, kMostAsks);
    EXPECT_LE(asks, slept / kPauseMs + 1);
}

bool FetchesAnswer(const sim::HttpRequest& request) {
    return request.method == "GET" && request.Header("X-KEMT-Property").empty();
}

constexpr std::string_view kBusy = "busy";

// For a port library's session: each read brings a whole answer that is no document.
auto ReadsBusy(std::function<void()> reading) {
    return [reading](void*, char* buffer, uint32_t* size, uint32_t* more) {
        reading();
        *size = static_cast<uint32_t>(kBusy.copy(buffer, *size));
        *more = FALSE;
        return int32_t{0};
    };
}

TEST(TroubledPrinters, AreAskedAgainOnlyAfterAPauseOnBothHttpRoads) {
    const std::string capability = sim::Response("GetCapability", "print");
    const struct {
        const char* printer;
        sim::NetworkPrinter::Script script;
    } cases[] = {
        {"answers busy and keeps its connection",
         [](const sim::HttpRequest& request, Reply& reply) {
             if (FetchesAnswer(request)) reply = {200, std::string(kBusy)};
         }},
        {"gives a length 10 bytes short, and the rest 20 ms later",
         [&](const sim::HttpRequest& request, Reply& reply) {
             constexpr size_t kShortBy = 10;
             if (!FetchesAnswer(request)) return;
             const std::string length = std::to_string(capability.size() - kShortBy);
             reply.raw = "HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n" + capability;
             // The last bytes within the length go out, and 20 ms later the rest.
             reply.pace = std::chrono::milliseconds(20);
             reply.paceSize = kShortBy;
             reply.paceFrom = reply.raw->size() - 2 * kShortBy;
         }},
    };
    for (const auto& [printer, script] : cases) {
        for (const Road road : {Road::Network, Road::Http}) {
            SCOPED_TRACE(testing::Message() << printer << ", " << sim::InfoOf(road).name);
            Client client(road);
            client.network->ReplyAlways(script);
            // A pause lasts until the printer has sent all that it meant to, what it sends late included, so that
            // this has come before the next ask however slowly the machine runs. The clock counts each pause.
            const sim::Hook paced = SIM_WRAP(Sleep, [&client](auto next, DWORD milliseconds) {
                EXPECT_TRUE(client.network->AwaitReplied());
                next(milliseconds);
            });
            const size_t connectedBefore = client.network->Destinations().size();
            const ULONGLONG sleptBefore = client.clock.Slept();

            EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), Answer{SC_ERR_TIMEOUT});
            ExpectPaced(std::ranges::count_if(client.network->Requests(), FetchesAnswer),
                        client.clock.Slept() - sleptBefore);
            EXPECT_LE(client.network->Destinations().size() - connectedBefore, kMostAsks);

            client.network->ReplyAlways({});
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        }
    }
}

// Where a read of the port library's session, or an exchange through the spooler, asks the printer anew.
TEST(TroubledPrinters, AreAskedAgainOnlyAfterAPauseThroughThePortLibrariesAndTheSpooler) {
    for (const Road road : {Road::Pu2, Road::Pu3, Road::Spooler}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        sim::SessionLibrary& library = road == Road::Pu3 ? client.pu3 : client.pu2;
        const auto honestRead = library.read;
        size_t reads = 0;
        library.read = ReadsBusy([&] { ++reads; });
        client.printer.AnswerAlways([&](auto&&...) { return std::string(kBusy); });
        const ULONGLONG sleptBefore = client.clock.Slept();

        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), Answer{SC_ERR_TIMEOUT});
        ExpectPaced(road == Road::Spooler ? client.printer.Operations().size() : reads,
                    client.clock.Slept() - sleptBefore);

        library.read = honestRead;
        client.printer.AnswerAlways(nullptr);
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    }
}

// The pause is cut at the deadline: a command that a troubled printer keeps busy ends with the read that passed it.
TEST(TroubledPrinters, AreNotPausedForPastTheDeadline) {
    constexpr uint64_t kStatusDeadlineMs = 15'000;
    Client client(Road::Pu2);
    ULONGLONG sleptByLastRead = 0;
    client.pu2.read = ReadsBusy([&] {
        // Two reads pass the deadline, and the second begins well before it.
        client.clock.Advance(kStatusDeadlineMs * 2 / 3);
        sleptByLastRead = client.clock.Slept();
    });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
    EXPECT_EQ(client.clock.Slept(), sleptByLastRead);
}

}  // namespace
}  // namespace system_test

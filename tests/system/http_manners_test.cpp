// A printer that keeps and frames its connections in any way that HTTP allows is served, command after command.

#include "tests/system/client.h"

namespace system_test {
namespace {

using Reply = sim::HttpReply;
using namespace std::chrono_literals;

// Puts a header line into a reply's head, behind its status line.
void AddHeader(Reply& reply, std::string_view line) {
    std::string bytes = reply.Bytes();
    bytes.insert(bytes.find("\r\n") + 2, std::string(line) + "\r\n");
    reply.raw = std::move(bytes);
}

// Lets a kept connection wait out a printer's idle timer, on the clock, and once the printer has closed it, where it
// does, goes on.
void WaitOut(Client& client, std::chrono::milliseconds idleLimit, bool closes = true) {
    client.clock.Advance(static_cast<DWORD>((idleLimit * 2).count()));
    if (closes) {
        EXPECT_TRUE(client.network->AwaitIdle()) << "the printer has closed what it kept";
    }
}

bool FetchesAnswer(const sim::HttpRequest& request) {
    return request.method == "GET" && request.Header("X-KEMT-Property").empty();
}

// Makes a script for the first reply that hands over an answer, and for no other.
std::function<sim::NetworkPrinter::Script()> ToTheFirstAnswer(sim::NetworkPrinter::Script script) {
    return [script] {
        // The printer runs a copy of its script for each request.
        return [script, done = std::make_shared<bool>(false)](const sim::HttpRequest& request, Reply& reply) {
            if (FetchesAnswer(request) && !std::exchange(*done, true)) script(request, reply);
        };
    };
}

// Makes the same script for every reply.
std::function<sim::NetworkPrinter::Script()> ToEveryReply(sim::NetworkPrinter::Script script) {
    return [script] { return script; };
}

struct Manner {
    const char* name;
    std::function<sim::NetworkPrinter::Script()> script;  // For each open anew.
    SCResultCode firstOnTheNetworkRoad = SC_OK;           // The second command is always answered.
    SCResultCode firstOnTheManagersRoad = SC_OK;
    size_t connectionsOnTheNetworkRoad = 1;  // For both commands. The manager's road has its own for each.
    size_t connectionsOnTheManagersRoad = 2;
    bool handsAnswersOn = false;  // To the next connection, as a printer that ends a connection behind each reply must.
};

TEST(HttpManners, AreServedCommandAfterCommand) {
    const Manner manners[] = {
        {.name = "keeps its connection", .script = ToEveryReply({})},
        {.name = "closes after every reply, in HTTP/1.0",
         .script = ToEveryReply([](const sim::HttpRequest&, Reply& reply) {
             reply.version = "1.0";
             reply.then = Reply::Then::Close;
         }),
         .connectionsOnTheNetworkRoad = 4,
         .connectionsOnTheManagersRoad = 4,
         .handsAnswersOn = true},
        {.name = "says that it closes after every reply",
         .script = ToEveryReply([](const sim::HttpRequest&, Reply& reply) {
             reply.then = Reply::Then::Close;
             AddHeader(reply, "Connection: close");
         }),
         .connectionsOnTheNetworkRoad = 4,
         .connectionsOnTheManagersRoad = 4,
         .handsAnswersOn = true},
        {.name = "keeps its connection in HTTP/1.0 when asked",
         .script = ToEveryReply([](const sim::HttpRequest&, Reply& reply) {
             reply.version = "1.0";
             AddHeader(reply, "Connection: keep-alive");
         })},
        {.name = "ends an answer by closing",
         .script = ToEveryReply([](const sim::HttpRequest& request, Reply& reply) {
             if (!FetchesAnswer(request)) return;
             reply.lengthless = true;
             reply.then = Reply::Then::Close;
         }),
         .connectionsOnTheNetworkRoad = 2},
        {.name = "ends every reply by closing",
         .script = ToEveryReply([](const sim::HttpRequest&, Reply& reply) {
             reply.lengthless = true;
             reply.then = Reply::Then::Close;
         }),
         .connectionsOnTheNetworkRoad = 4,
         .connectionsOnTheManagersRoad = 4,
         .handsAnswersOn = true},
        {.name = "sends an interim reply first", .script = ToEveryReply([](const sim::HttpRequest&, Reply& reply) {
                                                     reply.raw = "HTTP/1.1 100 Continue\r\n\r\n" + reply.Bytes();
                                                 })},
        // As a 204 with a length of 0 does: the network road asks again, the manager's road gives up.
        {.name = "says with a bare 204 that the answer is not ready",
         .script = ToTheFirstAnswer([](const sim::HttpRequest&, Reply& reply) {
             reply.status = 204;
             reply.lengthless = true;
         }),
         .firstOnTheManagersRoad = SC_ERR_FAILED},
        // A refusal, but the connection stays clean.
        {.name = "gives a 304 whose length is no body",
         .script = ToTheFirstAnswer([](const sim::HttpRequest&, Reply& reply) {
             reply.raw = "HTTP/1.1 304 Not Modified\r\nContent-Length: 99\r\n\r\n";
         }),
         .firstOnTheNetworkRoad = SC_ERR_EXCHANGE,
         .firstOnTheManagersRoad = SC_ERR_FAILED,
         .connectionsOnTheNetworkRoad = 2},
    };
    for (const Manner& manner : manners) {
        for (const Road road : {Road::Network, Road::Http}) {
            SCOPED_TRACE(testing::Message() << manner.name << ", " << sim::InfoOf(road).name);
            Client client(road);
            if (manner.handsAnswersOn) client.network->HandAnswersToAnyConnection();
            client.network->ReplyAlways(manner.script());
            const size_t connectedBefore = client.network->Destinations().size();

            const SCResultCode first =
                road == Road::Network ? manner.firstOnTheNetworkRoad : manner.firstOnTheManagersRoad;
            EXPECT_EQ(client.Status().result, first);
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
            EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus"));
            EXPECT_EQ(client.network->Destinations().size() - connectedBefore,
                      road == Road::Network ? manner.connectionsOnTheNetworkRoad : manner.connectionsOnTheManagersRoad);
            client.network->ReplyAlways({});
        }
    }
}

// A reply in chunks is whole once its tail has come, however the printer splits or paces it, so a printer that keeps a
// command with the connection that carried it is served: the statuses keep their one connection. An answer whose tail
// never comes is taken once the wait for the rest of it is over, and the next command goes out on a new connection.
TEST(HttpManners, AReplyInChunksIsWholeOnceItsTailHasCome) {
    constexpr auto kBeforeASecondWait = 2 * 3s;  // Where a tail that never comes was awaited twice.
    struct Tail {
        const char* name;
        std::chrono::milliseconds lateBy = {};
        std::chrono::milliseconds pace = {};
        bool comes = true;
    };
    // The network road pauses for 50 ms before it asks for an answer, the manager's road not at all.
    const Tail tails[] = {
        {"a byte at a time", {}, 1ms},
        {"sooner than the pause before a request for an answer", 20ms},
        {"later than that pause", 100ms},
        {"much later", 300ms},
        {"never, behind the answers", {}, {}, false},
    };
    for (const Tail& tail : tails) {
        for (const Road road : {Road::Network, Road::Http}) {
            SCOPED_TRACE(testing::Message() << tail.name << ", " << sim::InfoOf(road).name);
            Client client(road);
            client.network->ReplyAlways([&](const sim::HttpRequest& request, Reply& reply) {
                reply.chunkSize = 100;
                reply.trailers = "Checksum: 1\r\n";
                reply.paceFrom = reply.Bytes().size() - reply.trailers.size() - 2;
                reply.lateBy = tail.lateBy;
                reply.pace = tail.pace;
                if (!tail.comes && FetchesAnswer(request)) reply.stopAt = reply.paceFrom;
            });
            const size_t connectedBefore = client.network->Destinations().size();

            std::vector<std::string> commands;
            for (const char* state : {"idle", "printing"}) {
                client.printer.AnswerNext(StatusOf(state));
                const auto start = std::chrono::steady_clock::now();
                EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf(state)}));
                EXPECT_LT(std::chrono::steady_clock::now() - start, kBeforeASecondWait);
                commands.emplace_back("GetStatus");
            }
            // On the manager's road a cleaning goes into a spooler document.
            if (road == Road::Network) {
                EXPECT_EQ(client.Clean(), SC_OK);
                EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
                commands.insert(commands.end(), {"Cleaning", "GetStatus"});
            }
            EXPECT_EQ(client.printer.Operations(), commands);
            // The network road keeps a connection for the statuses, and one for the cleaning that the status after it
            // keeps; the manager's road has one of its own for each command.
            const size_t connections = road == Road::Network ? (tail.comes ? 2 : 4) : 2;
            EXPECT_EQ(client.network->Destinations().size() - connectedBefore, connections);
        }
    }
}

TEST(HttpManners, AConnectionThatThePrinterClosedWhileIdleIsReplaced) {
    constexpr auto kIdleLimit = 300ms;
    for (const Road road : {Road::Network, Road::Http}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        client.network->TimeIdlenessOn(client.clock);
        client.network->CloseIdleConnectionsAfter(kIdleLimit);
        const size_t connectedBefore = client.network->Destinations().size();

        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        WaitOut(client, kIdleLimit);
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus"));
        EXPECT_EQ(client.network->Destinations().size() - connectedBefore, 2u);
        EXPECT_EQ(client.network->Requests().size(), 4u);  // Nothing went out twice.
    }
}

// What a printer leaves on a kept connection belongs to no request, and is never taken for the reply to the next one;
// nor is what comes behind a reply that had not come whole by then.
TEST(HttpManners, WhatWaitsOnAKeptConnectionAnswersNoRequest) {
    constexpr auto kIdleLimit = 300ms;
    const std::string kStrayReply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    const std::string kStrayAnswer = Reply{.body = StatusOf("stray")}.Bytes();
    struct Shape {
        const char* name;
        std::function<void(sim::NetworkPrinter&)> make;
        bool idles = false;           // Between the commands, for longer than the printer's idle timer.
        bool handsAnswersOn = false;  // To any connection, where it has spoilt the one that carried the command.
    };
    // Once the library has taken an answer, the printer sends so much of the stray bytes; the rest comes with the next
    // request.
    const auto strayBehindAnswers = [](const std::string& stray, size_t sent, Reply::Then then) {
        return [=](sim::NetworkPrinter& network) {
            network.ReplyAlways([=](const sim::HttpRequest& request, Reply& reply) {
                if (!FetchesAnswer(request)) return;
                const std::string answer = reply.Bytes();
                reply.raw = answer + stray;
                reply.cuts = {answer.size()};
                reply.stopAt = answer.size() + sent;
                reply.then = then;
            });
        };
    };
    const Shape shapes[] = {
        {"sends a reply that nobody asked for behind an answer, then closes",
         strayBehindAnswers(kStrayReply, kStrayReply.size(), Reply::Then::Close)},
        {"begins a reply that nobody asked for behind an answer, and keeps the connection",
         strayBehindAnswers(kStrayAnswer, 4, Reply::Then::Wait)},
        {"ends the reply to a command without its tail's empty line, and begins one that nobody asked for behind it",
         [&](sim::NetworkPrinter& network) {
             network.ReplyAlways([&](const sim::HttpRequest& request, Reply& reply) {
                 if (request.method != "POST") return;
                 reply.chunkSize = 100;
                 const std::string tailless = reply.Bytes().substr(0, reply.Bytes().size() - 2);
                 reply.raw = tailless + kStrayAnswer;
                 reply.cuts = {tailless.size()};
                 reply.stopAt = tailless.size() + 4;
             });
         },
         false, true},
        {"ends an idle connection with a 408",
         [&](sim::NetworkPrinter& network) {
             network.CloseIdleConnectionsAfter(
                 kIdleLimit, "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
         },
         true},
    };
    for (const Shape& shape : shapes) {
        for (const Road road : {Road::Network, Road::Http}) {
            SCOPED_TRACE(testing::Message() << shape.name << ", " << sim::InfoOf(road).name);
            Client client(road);
            client.network->TimeIdlenessOn(client.clock);
            if (shape.handsAnswersOn) client.network->HandAnswersToAnyConnection();
            shape.make(*client.network);

            for (const char* state : {"idle", "printing", "idle"}) {
                client.printer.AnswerNext(StatusOf(state));
                EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf(state)}));
                EXPECT_TRUE(client.network->AwaitReplied());
                if (shape.idles) WaitOut(client, kIdleLimit);
            }
            EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus", "GetStatus"));
        }
    }
}

// A printer may close a connection that it kept just as the next request comes, and its idle timer decides that, not
// the client. A query and a request for an answer then go out once more, on a new connection. A command with effects
// is never sent twice, so it goes out on a connection made for it, which no idle timer can be about to close.
TEST(HttpManners, ARequestThatThePrinterDropsAsItComesIsRepeatedOnlyWhereThatDoesNoHarm) {
    // Beyond the pause between a command and the request for its answer, which is all the time that passes between
    // them on the clock that the printer's idle timer counts.
    constexpr auto kIdleLimit = 600ms;
    for (const bool carryOut : {false, true}) {
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (carryOut ? "carried out" : "not carried out") << ", " << (reset ? "reset" : "closed"));
            Client client(Road::Network);
            client.network->TimeIdlenessOn(client.clock);
            client.network->DropRequestsAfterIdle(sim::NetworkPrinter::Drop{kIdleLimit, carryOut, reset});

            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
            WaitOut(client, kIdleLimit, false);
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
            for (int cleaning = 0; cleaning < 2; ++cleaning) {
                WaitOut(client, kIdleLimit, false);
                EXPECT_EQ(client.Clean(), SC_OK);
            }
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));

            std::vector<std::string> carriedOut = {"GetStatus", "GetStatus", "Cleaning", "Cleaning", "GetStatus"};
            if (carryOut) carriedOut.insert(carriedOut.begin(), "GetStatus");
            EXPECT_EQ(client.printer.Operations(), carriedOut);
        }
    }
}

// One more connection for each command with effects, and the same requests.
TEST(HttpManners, AHealthyPrinterTakesACommandWithEffectsOnAConnectionOfItsOwn) {
    Client client(Road::Network);
    const size_t connectedBefore = client.network->Destinations().size();
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_EQ(client.Clean(), SC_OK);
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_EQ(client.network->Destinations().size() - connectedBefore, 2u);

    // Dropped on a connection of its own, it may have been carried out, and is not sent again.
    client.network->ReplyNext([](const sim::HttpRequest&, Reply& reply) {
        reply.stopAt = 0;
        reply.then = Reply::Then::Close;
    });
    EXPECT_EQ(client.Clean(), SC_ERR_EXCHANGE);
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_THAT(client.printer.Operations(),
                ElementsAre("GetStatus", "Cleaning", "GetStatus", "GetStatus", "Cleaning", "GetStatus"));
    std::string methods;
    for (const sim::HttpRequest& request : client.network->Requests()) methods += request.method + " ";
    EXPECT_EQ(methods, "POST GET POST GET POST GET POST GET POST POST GET ");
}

TEST(HttpManners, ARequestForAnAnswerThatThePrinterDropsGoesOutOnceMore) {
    for (const Road road : {Road::Network, Road::Http}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        // The answer stays with the printer for the next connection.
        client.network->HandAnswersToAnyConnection();
        client.network->ReplyAlways(ToTheFirstAnswer([](const sim::HttpRequest&, Reply& reply) {
            reply.status = 503;
            reply.stopAt = 0;
            reply.then = Reply::Then::Close;
        })());
        const size_t connectedBefore = client.network->Destinations().size();

        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus"));
        EXPECT_EQ(client.network->Destinations().size() - connectedBefore, 2u);
    }
}

}  // namespace
}  // namespace system_test

// The command manager's four roads, and the pu2 road down to a real socket.

#include <ranges>

#include "base/bidi.h"
#include "base/handle.h"
#include "sim/wsd/messages.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

using Conduct = sim::WsdPrinter::Conduct;
using Step = sim::WsdPrinter::Step;

TEST(ManagerRoads, CarryTheStatusAndSpoolAJob) {
    for (const Road road : {Road::Http, Road::Usb, Road::Bidi, Road::Wsd}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        const auto status = [&](const char* state) {
            return Answer{SC_OK, road == Road::Wsd ? WithLineFeeds(StatusOf(state)) : StatusOf(state)};
        };
        EXPECT_EQ(SCGetConnectionType(client.handle), SC_TRANSPORT_MANAGER);
        EXPECT_EQ(client.Status(), status("idle"));
        EXPECT_EQ(client.printer.Received().size(), road == Road::Http ? 1u : 0u) << "elsewhere it is only read";

        ASSERT_EQ(client.StartJob(), SC_OK);
        EXPECT_EQ(client.Clean(), SC_OK);
        EXPECT_EQ(client.Status(), status("busy"));
        EXPECT_EQ(client.EndJob(), SC_OK);
        EXPECT_THAT(client.spooler.Documents(),
                    ElementsAre(testing::FieldsAre(client.spoolJob, L"Maintenance", L"XPS_PASS",
                                                   testing::HasSubstr("Cleaning"), true)));

        // WS-Print serves the print status and nothing else.
        const size_t wsdRequests = client.wsd ? client.wsd->Received().size() : 0;
        const SCResultCode other = road == Road::Wsd ? SC_ERR_EXCHANGE : SC_OK;
        EXPECT_EQ(client.Status(kMaintenance).result, other);
        EXPECT_EQ(client.Query(Send_GetCapability).result, other);
        EXPECT_EQ(client.Query(Send_GetConfiguration).result, other);
        EXPECT_TRUE(!client.wsd || client.wsd->Received().size() == wsdRequests);
    }
}

TEST(ManagerRoads, CanBeOpenedAgainAfterASecondOpenWasRefused) {
    Client client(Road::Bidi);
    EXPECT_EQ(client.Open(), SC_ERR_FAILED);
    EXPECT_EQ(client.Open(), SC_OK);
    EXPECT_EQ(client.Status().result, SC_OK);

    ASSERT_EQ(SCClose(client.handle), SC_OK);
    client.queue.port = L"LPT1:";
    EXPECT_EQ(client.Open(), SC_ERR_FAILED) << "no controller serves that port";
}

TEST(Http, IsOnePostAndOneGetOnAConnectionOfTheirOwn) {
    for (const Road road : {Road::Http, Road::Network}) {
        Client client(road);
        EXPECT_EQ(client.Status().result, SC_OK);
        EXPECT_EQ(client.Status().result, SC_OK);

        const std::string command = client.printer.Received().at(0).bytes;
        const std::string start = " /orvia/qv/command2/port1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Keep-Alive\r\n";
        const std::vector<sim::HttpRequest> requests = client.network->Requests();
        ASSERT_EQ(requests.size(), 4u);
        EXPECT_EQ(requests[0].bytes, "POST" + start + "Content-Type: application/octet-stream\r\nContent-Length: " +
                                         std::to_string(command.size()) + "\r\nX-KEMT-Version: 1.0\r\n\r\n" + command);
        EXPECT_EQ(requests[1].bytes, "GET" + start + "X-KEMT-Version: 1.0\r\n\r\n");

        // The port library keeps its session for the whole open.
        EXPECT_EQ(client.network->Destinations(),
                  std::vector<std::wstring>(road == Road::Http ? 2 : 1, L"127.0.0.1:80"));
    }
}

TEST(Http, ReachesAWsdPrinterThatSpeaksKemtAtItsPresentationUrl) {
    Client client(Client::Unopened{Road::Http});
    client.queue.port = L"WSD-1";
    client.queue.address = L"127.0.0.9";
    client.printer.SetDeviceId("MDL:X;SOJ:TXT01,kemt;");
    ASSERT_EQ(client.Open(), SC_OK);
    EXPECT_EQ(client.Status().result, SC_OK);
    EXPECT_THAT(client.network->Destinations(), ElementsAre(L"127.0.0.9:80"));
}

TEST(Http, FailsOneCommandAndServesTheNext) {
    using Reply = sim::HttpReply;
    const struct {
        const char* method;
        Reply reply;
        SCResultCode result;
    } cases[] = {
        {"POST", {.status = 503}, 12},
        {"POST", {.raw = "nonsense\r\n\r\n"}, 12},
        {"POST", {.stopAt = 0}, 12},
        {"GET", {.status = 204}, 13},
        {"GET", {.body = ""}, 13},
        {"GET", {.stopAt = 0}, 13},
        {"GET", {.body = StatusOf("idle"), .stopAt = 200, .then = Reply::Then::Close}, 13},
        {"GET", {.body = "no XML"}, 9},
    };

    Client client(Road::Http);
    client.network->RefuseConnections(true);
    EXPECT_EQ(client.Status(), Answer{SC_ERR_EXCHANGE});
    client.network->RefuseConnections(false);

    for (const auto& [method, scripted, result] : cases) {
        // Only the wait for a reply that is held back is cut short.
        std::atomic<bool> holding = false;
        const sim::Hook impatient = SIM_WRAP(select, [&](auto next, int, fd_set* read, auto write, auto failed, auto) {
            for (timeval brief = {0, 5'000};;) {
                fd_set sets[] = {read ? *read : fd_set{}, write ? *write : fd_set{}, failed ? *failed : fd_set{}};
                const int ready =
                    next(0, read ? sets : nullptr, write ? sets + 1 : nullptr, failed ? sets + 2 : nullptr, &brief);
                if (ready != 0 || holding) return next(0, read, write, failed, &brief);
            }
        });
        client.network->ReplyAlways([&](const sim::HttpRequest& request, Reply& reply) {
            client.clock.Advance(1000);
            if (request.method != method) return;
            reply = scripted;
            holding = reply.stopAt == 0;
        });
        EXPECT_EQ(client.Status(), Answer{result}) << method << " " << scripted.Bytes().substr(0, 100);
        client.network->ReplyAlways({});
        holding = false;
        EXPECT_EQ(client.Status().result, SC_OK);
    }
}

TEST(Http, GivesUpOnAReplyBeyond64MiB) {
    Client client(Road::Http);
    client.clock.StopRealTime();  // So that only the size decides, however long the reads take.
    client.network->ReplyNext([](const sim::HttpRequest&, sim::HttpReply&) {});
    client.network->ReplyNext(
        [](const sim::HttpRequest&, sim::HttpReply& reply) { reply.body = StatusOfSize(64 * 1024 * 1024 + 1); });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_FAILED});
    EXPECT_EQ(client.Status().result, SC_OK);
}

TEST(Http, GivesUpOnAReplyThatTrickles) {
    Client client(Road::Http);
    client.printer.AnswerNext(StatusOfSize(1024 * 1024));
    const sim::Hook slow = SIM_WRAP(WSARecv, [&](auto next, auto... arguments) {
        client.clock.Advance(2'000);
        return next(arguments...);
    });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
    EXPECT_EQ(client.Status().result, SC_OK);
}

TEST(Usb, PicksItsReplyOutOfWhatThePrinterSends) {
    Client client(Road::Usb);
    const std::string capability = sim::Response("GetCapability", "print", "OK", std::string(20'000, ' '));
    client.usb->Send(StatusOf("busy"));
    client.usb->Send("noise</cmd>");
    client.printer.AnswerNext(capability + "\r\n");
    EXPECT_EQ(client.Query(Send_GetCapability), (Answer{SC_OK, capability}));

    // The end tag straddles two reads.
    client.usb->Send(StatusOfSize(4096 + 3));
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOfSize(4096 + 3)}));
}

TEST(Usb, WritesTheWholeCommandToADeviceThatTakesALittleAtATime) {
    Client client(Road::Usb);
    const sim::Hook few = SIM_WRAP(WriteFile, [](auto next, HANDLE file, const void* data, DWORD size, auto... rest) {
        constexpr DWORD kTakenAtOnce = 64;
        return next(file, data, std::min(size, kTakenAtOnce), rest...);
    });
    const std::string capability = sim::Response("GetCapability", "print");
    client.printer.AnswerNext(capability);
    EXPECT_EQ(client.Query(Send_GetCapability), (Answer{SC_OK, capability}));
    EXPECT_THAT(client.printer.Operations(), ElementsAre("GetCapability"));
}

TEST(Usb, FailsOneCommandAndServesTheNext) {
    Client client(Road::Usb);
    client.usb->SkipWaits(client.clock);
    const auto expectFailureWhile = [&](const char* what, auto set, SCResultCode failure = SC_ERR_EXCHANGE) {
        set(true);
        EXPECT_EQ(client.Status(kMaintenance), Answer{failure}) << what;
        set(false);
        client.usb->Unplug();
        client.usb->PlugIn();
        EXPECT_EQ(client.Status(kMaintenance), (Answer{SC_OK, StatusOf("idle", "maintenance")})) << "after " << what;
    };

    expectFailureWhile("absent", [&](bool on) { on ? client.usb->Unplug() : client.usb->PlugIn(); });
    expectFailureWhile("stalled", [&](bool on) { client.usb->StallWrites(on); });
    expectFailureWhile("silent", [&](bool on) { client.usb->HoldAnswers(on); });
    expectFailureWhile("off the subject", [&](bool on) {
        client.printer.AnswerAlways(on ? sim::Printer::Script([](auto&&...) { return StatusOf("idle"); }) : nullptr);
    });
    sim::Hook hook;
    expectFailureWhile(
        "never ending",
        [&](bool on) {
            client.printer.AnswerAlways(on ? sim::Printer::Script([](auto&&...) { return "more"; }) : nullptr);
            hook = on ? SIM_WRAP(Sleep, [](auto next, DWORD milliseconds) { next(milliseconds * 100); }) : nullptr;
        },
        SC_ERR_TIMEOUT);

    // The printer would answer this one, since it has had all of it; the port only says otherwise.
    const auto takeLess = [](auto next, HANDLE to, auto bytes, DWORD size, DWORD* count, OVERLAPPED* overlapped) {
        if (!next(to, bytes, size, count, overlapped)) GetOverlappedResult(to, overlapped, count, TRUE);
        --*count;
        return TRUE;
    };
    expectFailureWhile("taken in part", [&](bool on) { hook = on ? SIM_WRAP(WriteFile, takeLess) : nullptr; });
}

TEST(Usb, GivesUpOnAReplyBeyond64MiB) {
    Client client(Road::Usb);
    // Only the size may decide: neither the reads nor the pauses between them bring the limit on time nearer.
    client.KeepUsbTimeOnTheClock();
    const sim::Hook restless = SIM_HOOK(Sleep, [](DWORD) {});
    client.usb->Send(StatusOfSize(64 * 1024 * 1024 + 1));
    EXPECT_EQ(client.Status(), Answer{SC_ERR_EXCHANGE});
}

TEST(Bidi, PollsOnceAndFailsOneCommandAtOnceAndServesTheNext) {
    constexpr wchar_t kResponse[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";
    constexpr wchar_t kRequest[] = L"\\Printer.Orvia.QV.Info.SendRAWData:Value";
    constexpr ULONGLONG kAnswerMs = 1'000;
    const std::string status = StatusOf("idle");
    const sim::BidiReply cases[] = {
        {.result = ERROR_BIDI_DEVICE_OFFLINE}, sim::BidiReply::Of(""),
        sim::BidiReply::Of("nonsense"),        sim::BidiReply::Of(StatusOf("idle", "device")),
        {{{{status.substr(0, 10), status}}}},  // It grows between the two passes.
    };
    // The print status is only polled for; any other command is set first.
    const auto askStatus = [](Client& client) { return client.Status().result; };
    const auto askCapability = [](Client& client) { return client.Query(Send_GetCapability).result; };
    const std::pair<SCResultCode (*)(Client&), std::vector<std::wstring>> commands[] = {
        {askStatus, {kResponse}},
        {askCapability, {kRequest, kResponse}},
    };

    Client client(Road::Bidi);
    const zorsc::ComApartment multithreaded(COINIT_MULTITHREADED);
    for (const sim::BidiReply& reply : cases) {
        // The tick count has moved on after the first poll, which is all that a command of the exports makes.
        client.bidi.Answer(kResponse, [&](auto&) {
            client.clock.Advance(kAnswerMs);
            return reply;
        });
        for (const auto& [send, schemas] : commands) {
            client.bidi.ForgetRequests();
            const ULONGLONG start = client.clock.Skipped();
            EXPECT_EQ(send(client), SC_ERR_EXCHANGE);
            EXPECT_LT(client.clock.Skipped() - start, 2 * kAnswerMs) << "at once";
            std::vector<std::wstring> asked;
            for (const sim::BidiRequest& request : client.bidi.Requests()) asked.push_back(request.schema);
            EXPECT_EQ(asked, schemas);
        }
        client.bidi.Answer(kResponse, {});
        EXPECT_EQ(client.Status(), (Answer{SC_OK, status}));
    }
}

TEST(Wsd, HandsTheStatusOverInUtf8) {
    const std::string status = WithLineFeeds(StatusOf("Tür offen, 紙詰まり"));
    Client client(Road::Wsd);
    for (const auto quoting : {sim::WsdPrinter::Quoting::Escaped, sim::WsdPrinter::Quoting::CData}) {
        client.wsd->Quote(quoting);
        client.printer.AnswerNext(status);
        EXPECT_EQ(client.Status(), (Answer{SC_OK, status}));
    }

    client.wsd->Quote(sim::WsdPrinter::Quoting::Escaped);
    client.printer.AnswerNext("<![CDATA[" + status + "]]>\n");
    EXPECT_EQ(client.Status(), (Answer{SC_OK, status})) << "a wrapper that is part of the text";
}

TEST(Wsd, AsksOnceAndFailsOneCommandAndServesTheNext) {
    constexpr ULONGLONG kStatusDeadlineMs = 15'000;
    constexpr ULONGLONG kResolveMs = 4'000;  // The longest that a resolution waits for its match.
    // The road's shortest wait for a printer, a resolution's or a connect's. On real sockets, which a resolution needs,
    // a command must end before one more such wait would have ended.
    constexpr ULONGLONG kShortestWaitMs = 4'000;
    constexpr Step kSteps[] = {Step::Resolve, Step::Metadata, Step::Elements};
    const sim::WsdPrinter::Script notFound = [](Step step, std::string honest) {
        if (step != Step::Elements) return honest;
        return sim::wsd::PrinterElements(sim::wsd::TextOf(honest, "RelatesTo"), sim::wsd::ElementData("QVCommand", ""));
    };
    const sim::WsdPrinter::Script withoutResponse = [](Step, std::string honest) {
        for (size_t at; (at = honest.find("CommandRes")) != honest.npos;) honest[at] = 'K';
        return honest;
    };
    const struct {
        const char* what;
        Conduct conduct;
        Step step;  // The last one that the printer is asked for.
        sim::WsdPrinter::Script script;
        SCResultCode result;
        ULONGLONG beforeMs;
    } cases[] = {
        // A printer that answers, even with a failure, fails the command at once.
        {"not found", Conduct::Honest, Step::Elements, notFound, SC_ERR_EXCHANGE, kShortestWaitMs},
        {"no response in it", Conduct::Honest, Step::Elements, withoutResponse, SC_ERR_EXCHANGE, kShortestWaitMs},
        {"fault", Conduct::Fault, Step::Elements, {}, SC_ERR_EXCHANGE, kShortestWaitMs},
        {"nonsense", Conduct::Nonsense, Step::Elements, {}, SC_ERR_EXCHANGE, kShortestWaitMs},
        {"absent", Conduct::Absent, Step::Resolve, {}, SC_ERR_EXCHANGE, kResolveMs + kShortestWaitMs},
        // One that keeps it waiting fails it at the deadline.
        {"silent", Conduct::Silent, Step::Metadata, {}, SC_ERR_TIMEOUT, kStatusDeadlineMs + kShortestWaitMs},
        {"trickling", Conduct::TricklesBody, Step::Elements, {}, SC_ERR_TIMEOUT, kStatusDeadlineMs + kShortestWaitMs},
    };

    Client client(Road::Wsd);
    const auto now = [&] { return GetTickCount64() + client.clock.Skipped(); };
    for (const auto& [what, conduct, step, script, result, beforeMs] : cases) {
        client.wsd->Behave(conduct, step);
        client.wsd->AnswerAlways(script);
        const size_t before = client.wsd->Received().size();
        const ULONGLONG start = now();
        EXPECT_EQ(client.Status(), Answer{result}) << what;
        EXPECT_LT(now() - start, beforeMs) << what;

        std::vector<Step> asked;
        for (const auto& request : client.wsd->Received() | std::views::drop(before)) asked.push_back(request.step);
        EXPECT_EQ(asked, std::vector(std::begin(kSteps), std::ranges::find(kSteps, step) + 1)) << what << ": once each";

        client.wsd->Behave(Conduct::Honest);
        client.wsd->AnswerAlways({});
        EXPECT_EQ(client.Status().result, SC_OK) << "after " << what;
    }
}

}  // namespace
}  // namespace system_test

// The command manager's four roads, and the pu2 road down to a real socket.

#include "base/bidi.h"
#include "base/handle.h"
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
        {"GET", {.body = StatusOfSize(64 * 1024 * 1024 + 1)}, 13},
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

TEST(Http, GivesUpOnAReplyThatTrickles) {
    Client client(Road::Http);
    client.printer.AnswerNext(StatusOfSize(1024 * 1024));
    const sim::Hook slow = SIM_WRAP(WSARecv, [&](auto next, auto... arguments) {
        client.clock.Advance(2'000);
        return next(arguments...);
    });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_FAILED});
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

TEST(Usb, FailsOneCommandAndServesTheNext) {
    Client client(Road::Usb);
    // The simulated device has no thread: what it has not done by the time of a wait, it will not do.
    const sim::Hook impatient = SIM_WRAP(WaitForSingleObject, [&](auto next, HANDLE object, DWORD milliseconds) {
        const DWORD result = next(object, milliseconds == INFINITE ? INFINITE : 50);
        if (result == WAIT_TIMEOUT) client.clock.Advance(milliseconds);
        return result;
    });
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
    // The pauses between the reads would add up to the limit on time first.
    const sim::Hook restless = SIM_HOOK(Sleep, [](DWORD) {});
    client.usb->ReportStatusUnasked(false);
    client.usb->Send(StatusOfSize(64 * 1024 * 1024 + 1));
    EXPECT_EQ(client.Status(), Answer{SC_ERR_EXCHANGE});
}

TEST(Bidi, FailsOneCommandAndServesTheNext) {
    constexpr wchar_t kResponse[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";
    const std::string status = StatusOf("idle");
    const sim::BidiReply cases[] = {
        {.result = ERROR_BIDI_DEVICE_OFFLINE}, sim::BidiReply::Of(""),
        sim::BidiReply::Of("nonsense"),        sim::BidiReply::Of(StatusOf("idle", "device")),
        {{{{status.substr(0, 10), status}}}},  // It grows between the two passes.
    };

    Client client(Road::Bidi);
    const zorsc::ComApartment multithreaded(COINIT_MULTITHREADED);
    for (const sim::BidiReply& reply : cases) {
        // The printer is asked again until the command's deadline has passed.
        client.bidi.Answer(kResponse, [&](auto&) {
            client.clock.Advance(1000);
            return reply;
        });
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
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

TEST(Wsd, FailsOneCommandAndServesTheNext) {
    Client client(Road::Wsd);
    for (const auto& [conduct, step] : {std::pair{Conduct::Absent, Step::Resolve},
                                        {Conduct::Silent, Step::Metadata},
                                        {Conduct::Nonsense, Step::Elements},
                                        {Conduct::TricklesBody, Step::Elements}}) {
        client.wsd->Behave(conduct, step);
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT}) << "asked again until the deadline";
        client.wsd->Behave(Conduct::Honest);
        EXPECT_EQ(client.Status().result, SC_OK);
    }

    client.wsd->AnswerAlways([](Step, std::string honest) {
        for (size_t at; (at = honest.find("CommandRes")) != honest.npos;) honest[at] = 'K';
        return honest;
    });
    EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
}

}  // namespace
}  // namespace system_test

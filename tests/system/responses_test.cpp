// What the client gets for responses that are wrong, late, cut or large.

#include "tests/system/client.h"

namespace system_test {
namespace {

constexpr size_t kMiB = 1024 * 1024;

void AlwaysAnswer(Client& client, const std::string& bytes) {
    client.printer.AnswerAlways([&client, bytes](auto&&...) {
        client.clock.Advance(1000);
        return bytes;
    });
}

std::string ParamSet(const std::string& service, const std::string& content) {
    return "</odra:param_set><odra:param_set servicetype=\"" + service + "\">" + content;
}

TEST(Status, IsCheckedBeforeItIsHandedOver) {
    const auto status = [](const std::string& service, const std::string& content) {
        return sim::Document("GetStatusResponse", service, content);
    };
    const std::string ok = "<odra:response>OK</odra:response>";
    const std::string refused = "<odra:response>NG</odra:response>";
    std::string crowded;
    for (int i = 0; i < 1000; ++i) crowded += ParamSet("s" + std::to_string(i), "");

    const struct {
        std::string response;
        SCResultCode result;
        bool handedOver = false;
        std::optional<std::string> detail = {};
    } cases[] = {
        {status("print", refused + "<odra:response_detail>Jam</odra:response_detail>"), SC_ERR_REFUSED, true, "Jam"},
        {status("print", "<odra:response>ok</odra:response>"), SC_ERR_REFUSED, true},
        {status("print", ParamSet("media", ok)), SC_OK, true},
        {R"(<?xml version="1.0"?><cmd xmlns:x=")" ZORSC_NAMESPACE_BASE R"(/ns/cmd/2008/07/common/"><x:contents>)"
         R"(<x:operation>GetStatusResponse</x:operation><x:param_set servicetype="print">)"
         "<x:response>OK</x:response></x:param_set></x:contents></cmd>",
         SC_OK, true},
        {status("unknown", ok + ParamSet("media", ok)), SC_ERR_REFUSED},
        {status("print", ""), SC_ERR_EXCHANGE},
        {status("print", "<odra:response/>" + ParamSet("media", ok)), SC_ERR_EXCHANGE},
        {R"(<?xml version="1.0"?><cmd></cmd>)", SC_ERR_MISSING_ELEMENT},
        {status("", ok), SC_ERR_FAILED},
        {"", SC_ERR_FAILED},
        {status("media", ok), SC_ERR_TIMEOUT},
        {status("print", ok + crowded), SC_ERR_TIMEOUT},
        {sim::Response("Cleaning", "print"), SC_ERR_TIMEOUT},
        {"HTTP/1.1 200 OK", SC_ERR_TIMEOUT},
        {status("print", ok + "<a></b>"), SC_ERR_TIMEOUT},
    };

    Client client(Road::Spooler);
    for (const auto& [response, result, handedOver, detail] : cases) {
        AlwaysAnswer(client, response);
        EXPECT_EQ(client.Status(), (Answer{result, handedOver ? std::optional(response) : std::nullopt, detail}))
            << response.substr(0, 500);
    }
}

TEST(Responses, ThatLackWhatTheCommandNeedsFailIt) {
    Client client(Road::Pu1);
    const auto startResource = [&] { return Send_StartResource(client.handle, kPrint, &client.job, &kNoParams); };
    const auto resetCounter = [&] { return Send_ResetCounter(client.handle, &kNoParams); };
    const auto receive = [&] {
        const Answer answer = client.ReceiveData();
        EXPECT_EQ(answer.bytes, std::nullopt);
        return answer.result;
    };
    const auto data = [](const char* result, const char* more) {
        return sim::Response("ReceiveData", "media", result, more);
    };

    const struct {
        std::function<SCResultCode()> send;
        std::string response;
        SCResultCode result;
    } cases[] = {
        {[&] { return client.Clean(); }, sim::Document("CleaningResponse", "maintenance", ""), 14},
        {[&] { return client.StartJob(); }, sim::Response("StartJob", "maintenance"), 13},
        {[&] { return client.StartJob(); }, sim::Response("StartJob", "maintenance", "NG"), 10},
        {startResource, sim::Response("StartResource", "print"), 12},
        {startResource, sim::Response("StartResource", "print", "OK", "<odra:jobID>4294967296</odra:jobID>"), 12},
        {resetCounter, sim::Response("VendorCmd", "device"), 14},
        {resetCounter, sim::Response("VendorCmd", "device", "OK", "<dwk:qvresponse>NG</dwk:qvresponse>"), 10},
        {receive, data("NG", "<odra:response_detail>NotFoundFile</odra:response_detail>"), 11},
        {receive, data("NG", "<odra:response_detail>Busy</odra:response_detail>"), 10},
        {receive, data("OK", ""), 14},
        {receive, data("OK", "<odra:datasize>0</odra:datasize>"), 13},
        {receive, data("OK", "<odra:datasize>4</odra:datasize>") + "abc", 9},
    };
    client.pu1.reportsStatus = false;
    for (const auto& [send, response, result] : cases) {
        client.printer.AnswerNext(response);
        EXPECT_EQ(send(), result) << response;
    }

    const std::string refusal = sim::Response("GetCapability", "print", "NG");
    client.printer.AnswerNext(refusal);
    EXPECT_EQ(client.Query(Send_GetCapability), (Answer{SC_ERR_REFUSED, refusal}));
}

TEST(Responses, ThatArriveInPiecesAreWaitedFor) {
    Client client(Road::Pu1);
    const auto whole = client.pu1.read;
    client.pu1.read = [&](auto... arguments) {
        const BOOL result = whole(arguments...);
        client.pu1.pieceSize = SIZE_MAX;
        return result;
    };

    const std::string status = StatusOf("idle");
    const ULONGLONG sleptBefore = client.clock.Slept();
    for (size_t cut = sizeof "<?xml"; cut < status.size(); ++cut) {
        if (status[cut - 1] == '<') continue;  // There the scanner gives up.
        client.pu1.pieceSize = cut;
        ASSERT_EQ(client.Status(), (Answer{SC_OK, status})) << status.substr(0, cut);
    }
    EXPECT_EQ(client.clock.Slept(), sleptBefore) << "the rest was read at once";

    const std::string resource(sim::Printer::kResourcePieceSize + 1, 'r');
    client.printer.StoreResource(resource);
    client.pu1.pieceSize = 1000;
    EXPECT_EQ(client.ReceiveData(), (Answer{SC_OK, resource.substr(1), "more"}));
    EXPECT_EQ(client.ReceiveData(), (Answer{SC_OK, "r"}));
}

TEST(Responses, ThatStayCutBetweenTwoTagsAreNeverHandedOver) {
    Client client(Road::Spooler);
    const std::string status = StatusOf("idle");
    AlwaysAnswer(client, status.substr(0, status.find("<odra:status>")));
    EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
}

TEST(Responses, ToSomethingElseAreSkipped) {
    Client client(Road::Pu1);
    client.printer.AnswerNext("noise");
    client.printer.AnswerNext(sim::Response("Cleaning", "print"));
    client.printer.AnswerNext(StatusOf("busy", "media"));
    EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_EQ(client.clock.Slept(), 100u);
}

TEST(Deadlines, EndTheWaitForASilentPrinter) {
    for (const Road road : {Road::Pu1, Road::Pu2, Road::Pu3}) {
        Client client(road);
        client.printer.AnswerAlways([](auto&&...) { return ""; });
        const auto expectTimeout = [&](double milliseconds, auto send) {
            const auto now = [&] { return static_cast<double>(GetTickCount64() + client.clock.Skipped()); };
            const double start = now();
            EXPECT_EQ(send(), SC_ERR_TIMEOUT);
            EXPECT_NEAR(now() - start, milliseconds + 1000, 1100) << sim::InfoOf(road).name;
        };
        expectTimeout(15'000, [&] { return client.Status().result; });
        expectTimeout(5'000, [&] { return client.Query(Send_GetCapability, kPrint, 5'000).result; });
        expectTimeout(120'000, [&] { return client.Query(Send_GetConfiguration).result; });
        expectTimeout(120'000, [&] { return client.Clean(); });
    }
}

TEST(Deadlines, TooLongToCountMeanNever) {
    Client client(Road::Pu1);
    client.printer.AnswerNext("");
    client.printer.AnswerNext("");
    client.printer.AnswerNext(sim::Response("GetCapability", "print"));
    EXPECT_EQ(client.Query(Send_GetCapability, kPrint, UINT64_MAX).result, SC_OK);
}

TEST(LargeResponses, GrowTheBufferOnEveryTransport) {
    for (const Road road : {Road::Pu1, Road::Pu2, Road::Pu3, Road::Spooler, Road::Network, Road::Http, Road::Bidi}) {
        Client client(road);
        for (const size_t size : {size_t{8191}, size_t{8192}, size_t{20'000}, kMiB + 1, size_t{1000}}) {
            client.printer.AnswerNext(StatusOfSize(size));
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOfSize(size)})) << sim::InfoOf(road).name << " " << size;
        }
    }
}

TEST(LargeResponses, FailBeyond64MiB) {
    for (const Road road : {Road::Pu1, Road::Pu2, Road::Pu3, Road::Spooler, Road::Network}) {
        Client client(road);
        client.clock.StopRealTime();  // So that only the size decides, however long the reads take.
        client.pu1.losesWhatDoesNotFit = true;
        client.printer.AnswerNext(StatusOfSize(64 * kMiB + 1));
        EXPECT_EQ(client.Status(), Answer{SC_ERR_EXCHANGE}) << sim::InfoOf(road).name;
        EXPECT_EQ(client.Status().result, SC_OK);
    }
}

TEST(LargeResponses, ThatWereLostAreAskedForAgainOnlyByQueries) {
    Client client(Road::Pu1);
    client.pu1.losesWhatDoesNotFit = true;

    AlwaysAnswer(client, StatusOfSize(20'000));
    EXPECT_EQ(client.Status(kPrint, SC_OPTION_ALWAYS_WRITE), (Answer{SC_OK, StatusOfSize(20'000)}));
    EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus"));

    AlwaysAnswer(client, StatusOfSize(30'000));
    EXPECT_EQ(client.Status(), Answer{SC_ERR_RESEND}) << "it was only read";
    AlwaysAnswer(client, StatusOfSize(40'000));
    EXPECT_EQ(client.Clean(), SC_ERR_RESEND);

    // The room for this one is given up again after each try.
    AlwaysAnswer(client, StatusOfSize(kMiB));
    EXPECT_EQ(client.Status(kPrint, SC_OPTION_ALWAYS_WRITE), Answer{SC_ERR_TIMEOUT});
}

}  // namespace
}  // namespace system_test

// How the library uses the port libraries and the spooler, and what it makes of their failures.

#include "base/bidi.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

using Map = std::initializer_list<std::pair<int32_t, SCResultCode>>;

constexpr wchar_t kExchangeSchema[] = L"\\Printer.Orvia.QV.Info.SendRecvOdra:Value";

TEST(Pu1, GetsItsFlagsTimeoutAndReset) {
    Client client(Road::Pu1);
    EXPECT_EQ(client.Clean(), SC_OK);
    EXPECT_EQ(SCSetPUWriteTimeout(client.handle, 900), SC_OK);
    EXPECT_EQ(SCSetPUxTimeout(client.handle, 7, 7), SC_OK);
    EXPECT_EQ(SCSoftReset(client.handle), SC_OK);
    EXPECT_EQ(SCClose(client.handle), SC_OK);

    client.queue.driver.version = 4;
    client.queue.name = L"\\\\CSR|office\\{1}";
    client.queue.data[L"DsSpooler\\uNCName"] = {REG_SZ, sim::WideBytes(L"\\\\office\\QV")};
    EXPECT_EQ(SCOpen(client.handle, SC_MODE_DEFAULT), SC_OK);
    EXPECT_EQ(client.Clean(), SC_OK);
    EXPECT_THAT(client.pu1.calls, ElementsAre(L"Open Orvia QV-100 16", L"Write 500", L"InputPrime", L"Close",
                                              L"Open \\\\office\\QV 18", L"Write 900"));
}

TEST(Pu1, FailuresAreMapped) {
    Client client(Road::Pu1);
    for (const auto& [error, result] : Map{{0x20070001, 9},
                                           {0x2007000B, 9},
                                           {0x20070013, 9},
                                           {0x20070014, 9},
                                           {0x20070007, 7},
                                           {0x20070008, 7},
                                           {0x20070009, 7},
                                           {0x2007000F, 7},
                                           {0x20070015, 8},
                                           {0x20070016, 13},
                                           {0, 13}}) {
        client.pu1.inputPrime = [&](HANDLE) { return sim::Fail(error); };
        EXPECT_EQ(SCSoftReset(client.handle), result) << std::hex << error;
    }

    client.pu1.read = [](auto...) { return sim::Fail(0x20070001); };
    EXPECT_EQ(client.Status().result, SC_ERR_EXCHANGE);
    client.pu1.read = [](HANDLE, char*, DWORD size, DWORD* count, DWORD) { return (*count = size + 1) != 0; };
    EXPECT_EQ(client.Status().result, SC_ERR_EXCHANGE) << "more than there was room for";

    // A port that would not close counts as closed, and is tried again in the end.
    const auto close = std::exchange(client.pu1.close, [](HANDLE) { return sim::Fail(0x20070015); });
    EXPECT_EQ(SCClose(client.handle), SC_ERR_TRANSPORT);
    EXPECT_EQ(SCClose(client.handle), SC_ERR_FAILED);
    client.pu1.close = close;
}

TEST(Sessions, FailuresAreMapped) {
    const Map common = {{1, 9}, {-7, 7}, {-8, 9}, {-9, 12}, {-11, 9}, {-12, 8}, {-13, 7}, {-1, 12}, {2, 12}};
    const auto expect = [&](Road road, Map own) {
        Client client(road);
        // Only a write can be dropped unanswered; from any other call that result is a failed exchange.
        client.pu2.read = client.pu3.read = [](auto...) { return -9; };
        EXPECT_EQ(client.Status().result, SC_ERR_EXCHANGE);
        for (const Map& map : {common, own}) {
            for (const auto& [error, result] : map) {
                client.pu2.write = client.pu3.write = [&](auto...) { return error; };
                EXPECT_EQ(client.Status().result, result) << error;
            }
        }
    };
    expect(Road::Pu2, {{-6, 9}, {-18, 12}});
    expect(Road::Pu3, {{-6, 7}, {-18, 18}});
}

TEST(Sessions, TakeTheTimeoutsThatTheyKnow) {
    for (const Road road : {Road::Pu2, Road::Pu3}) {
        Client client(road);
        client.pu2.calls = client.pu3.calls = {};
        EXPECT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_ANNOUNCED, 30), road == Road::Pu2 ? SC_OK : SC_ERR_FAILED);
        EXPECT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, 40), SC_OK);
        EXPECT_EQ(SCSetPUxTimeout(client.handle, 2, 50), SC_ERR_FAILED);
        EXPECT_EQ(road == Road::Pu2 ? client.pu2.calls : client.pu3.calls,
                  (road == Road::Pu2 ? std::vector<std::wstring>{L"SetTimeout 1 30", L"SetTimeout 2 40"}
                                     : std::vector<std::wstring>{L"SetTimeout 2 40"}));
    }
}

TEST(Sessions, ServeOneChannelThatTheLibraryHasAccepted) {
    Client client(Road::Pu2);
    const auto startResource = [&] { return Send_StartResource(client.handle, kPrint, &client.job, &kNoParams); };

    const auto setUrl = std::exchange(client.pu2.setUrl, [](auto...) { return -4; });
    EXPECT_EQ(client.Status().result, SC_ERR_EXCHANGE);
    client.pu2.setUrl = setUrl;
    client.pu2.calls.clear();
    EXPECT_EQ(client.Status().result, SC_OK);
    EXPECT_EQ(client.Status().result, SC_OK);
    EXPECT_EQ(startResource(), SC_ERR_FAILED);
    EXPECT_THAT(client.pu2.calls, ElementsAre(L"SetUrl /orvia/qv/command2/port1", L"Write", L"Write"));

    ASSERT_EQ(SCClose(client.handle), SC_OK);
    ASSERT_EQ(client.Open(), SC_OK);
    EXPECT_EQ(startResource(), SC_OK);
    EXPECT_THAT(client.pu2.calls, testing::Contains(L"SetUrl /orvia/qv/command2/port2"));
}

// A read that fails, once: the command leaves the session spoilt.
void FailTheNextRead(sim::SessionLibrary& library) {
    constexpr int32_t kReadingTimeout = -12;
    library.read = [next = library.read, failed = false](auto... arguments) mutable {
        return std::exchange(failed, true) ? next(arguments...) : kReadingTimeout;
    };
}

TEST(Sessions, AreRenewedAsTheOpenSetThemUp) {
    for (const Road road : {Road::Pu2, Road::Pu3}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        sim::SessionLibrary& library = road == Road::Pu2 ? client.pu2 : client.pu3;
        if (road == Road::Pu2) {
            ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_ANNOUNCED, 30), SC_OK);
        }
        ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, 40), SC_OK);
        EXPECT_EQ(client.Status().result, SC_OK);

        FailTheNextRead(library);
        EXPECT_EQ(client.Status().result, SC_ERR_TRANSPORT);
        library.calls.clear();
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_EQ(client.Status().result, SC_OK);
        const std::vector<std::wstring> setUp =
            road == Road::Pu2
                ? std::vector<std::wstring>{L"SetIF 1", L"SetPrinterName Orvia QV-100",
                                            L"SetUrl /orvia/qv/command2/port1", L"SetTimeout 1 30", L"SetTimeout 2 40"}
                : std::vector<std::wstring>{L"SetPrinterName Orvia QV-100", L"SetUrl /orvia/qv/command2/port1",
                                            L"SetTimeout 2 40"};
        std::vector<std::wstring> expected = {L"Close", L"Open"};
        expected.insert(expected.end(), setUp.begin(), setUp.end());
        expected.insert(expected.end(), {L"Write", L"Write"});
        EXPECT_EQ(library.calls, expected);
    }
}

// The next command goes out on a new session after any whose whole response the checker did not take.
TEST(Sessions, AreRenewedAfterACommandThatLeftItsAnswer) {
    constexpr uint64_t kStatusDeadlineMs = 15'000;
    const struct {
        const char* command;
        void (*misbehave)(Client& client, sim::SessionLibrary& library);
        SCResultCode (*send)(Client& client);
        SCResultCode result;
        bool renews;
    } cases[] = {
        {"answered", [](Client&, sim::SessionLibrary&) {}, [](Client& client) { return client.Status().result; }, SC_OK,
         false},
        {"refused",
         [](Client& client, sim::SessionLibrary&) {
             client.printer.AnswerNext(sim::Response("Cleaning", "maintenance", "NG"));
         },
         [](Client& client) { return client.Clean(); }, SC_ERR_REFUSED, false},
        {"sent only", [](Client&, sim::SessionLibrary&) {},
         [](Client& client) {
             return client.Clean({{}, SC_OPTION_SEND_ONLY});
         },
         SC_OK, true},
        {"failed", [](Client&, sim::SessionLibrary& library) { FailTheNextRead(library); },
         [](Client& client) { return client.Status().result; }, SC_ERR_TRANSPORT, true},
        // Its one read ends, at the deadline, with part of the response.
        {"given up half-way",
         [](Client& client, sim::SessionLibrary& library) {
             library.pieceSize = 100;
             library.read = [&clock = client.clock, next = library.read](void* session, char* buffer, uint32_t* size,
                                                                         uint32_t* more) {
                 clock.Advance(kStatusDeadlineMs);
                 const int32_t result = next(session, buffer, size, more);
                 *more = FALSE;
                 return result;
             };
         },
         [](Client& client) { return client.Status().result; }, SC_ERR_TIMEOUT, true},
    };
    for (const Road road : {Road::Pu2, Road::Pu3}) {
        for (const auto& [command, misbehave, send, result, renews] : cases) {
            SCOPED_TRACE(testing::Message() << sim::InfoOf(road).name << ", " << command);
            Client client(road);
            sim::SessionLibrary& library = road == Road::Pu2 ? client.pu2 : client.pu3;
            EXPECT_EQ(client.Status().result, SC_OK);

            const sim::SessionEntryPoints sound = library;
            misbehave(client, library);
            EXPECT_EQ(send(client), result);
            static_cast<sim::SessionEntryPoints&>(library) = sound;
            library.pieceSize = SIZE_MAX;

            library.calls.clear();
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
            ASSERT_FALSE(library.calls.empty());
            EXPECT_EQ(library.calls.front() == L"Close", renews);
        }
    }
}

// The command after a failed one cannot have a new session; the one after that gets one, with no new open.
TEST(Sessions, OutliveARenewalThatFails) {
    const struct {
        const char* step;
        void (*fail)(sim::SessionLibrary& library);
        SCResultCode result;
    } cases[] = {
        {"open", [](sim::SessionLibrary& library) { library.open = [] { return nullptr; }; }, SC_ERR_FAILED},
        {"path", [](sim::SessionLibrary& library) { library.setUrl = [](auto...) { return -13; }; },
         SC_ERR_UNREACHABLE},
        {"time-out", [](sim::SessionLibrary& library) { library.setTimeout = [](auto...) { return -11; }; },
         SC_ERR_TIMEOUT},
    };
    for (const Road road : {Road::Pu2, Road::Pu3}) {
        for (const auto& [step, fail, result] : cases) {
            SCOPED_TRACE(testing::Message() << sim::InfoOf(road).name << ", " << step);
            Client client(road);
            sim::SessionLibrary& library = road == Road::Pu2 ? client.pu2 : client.pu3;
            ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, 40), SC_OK);
            EXPECT_EQ(client.Status().result, SC_OK);
            FailTheNextRead(library);
            EXPECT_EQ(client.Status().result, SC_ERR_TRANSPORT);

            const sim::SessionEntryPoints sound = library;
            fail(library);
            EXPECT_EQ(client.Status().result, result);
            EXPECT_EQ(library.openHandles, 0) << "nothing is left behind";
            static_cast<sim::SessionEntryPoints&>(library) = sound;

            library.calls.clear();
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
            EXPECT_EQ(client.Status().result, SC_OK);
            EXPECT_EQ(library.openHandles, 1);
            EXPECT_THAT(library.calls, testing::Contains(L"SetTimeout 2 40"));
            EXPECT_EQ(std::count(library.calls.begin(), library.calls.end(), L"Open"), 1);
            EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus", "GetStatus", "GetStatus", "GetStatus"));
        }
    }
}

TEST(SecondOpen, ClosesWhatTheFirstOneHolds) {
    for (const Road road : {Road::Pu1, Road::Pu2, Road::Pu3}) {
        Client client(road);
        const auto held = [&] { return client.pu1.openHandles + client.pu2.openHandles + client.pu3.openHandles; };
        EXPECT_EQ(client.Status().result, SC_OK);
        EXPECT_EQ(client.Open(), SC_OK);
        EXPECT_EQ(held(), 1);
        EXPECT_EQ(Send_StartResource(client.handle, kPrint, &client.job, &kNoParams), SC_OK) << "on another channel";

        client.queue.port = L"BTH001";
        EXPECT_EQ(client.Open(), SC_OK);
        EXPECT_EQ(held(), 0) << "the spooler has taken over";
    }
}

TEST(SecondOpen, IsNotBarredByAHandleThatWillNotClose) {
    for (const Road road : {Road::Pu1, Road::Pu3}) {
        Client client(road);
        client.pu1.close = [next = client.pu1.close](HANDLE port) { return next(port) && sim::Fail(0x20070015); };
        client.pu3.close = [next = client.pu3.close](void* session) { return next(session) - 12; };
        EXPECT_EQ(client.Open(), SC_OK);

        client.queue.port = L"BTH001";
        EXPECT_EQ(SCOpen(client.handle, SC_MODE_NO_SPOOLER), SC_ERR_NO_TRANSPORT);
        EXPECT_EQ(client.pu1.openHandles + client.pu3.openHandles, 0) << "after a failure nothing is open";
        client.pu1.close = [](HANDLE) { return TRUE; };
        client.pu3.close = [](void*) { return 0; };
    }
}

TEST(ShortWrites, AreFinishedOrFail) {
    for (const Road road : {Road::Pu1, Road::Spooler}) {
        Client client(road);
        DWORD most = 7;
        const sim::Hook spooled = SIM_WRAP(WritePrinter, [&](auto next, HANDLE to, void* bytes, DWORD size, auto n) {
            return next(to, bytes, std::min(size, most), n);
        });
        client.pu1.write = [&, next = client.pu1.write](HANDLE to, const char* bytes, DWORD size, auto... rest) {
            return next(to, bytes, std::min(size, most), rest...);
        };
        client.pu1.reportsStatus = false;

        EXPECT_EQ(client.StartJob(), SC_OK);
        EXPECT_THAT(client.printer.Operations(), ElementsAre("StartJob"));
        most = 0;
        EXPECT_EQ(client.Clean(), road == Road::Pu1 ? SC_ERR_EXCHANGE : SC_ERR_FAILED);
    }
}

TEST(SpoolerDocuments, ThatCannotBeEndedFailTheirCommand) {
    Client client(Road::Spooler);
    const sim::Hook stuck = SIM_WRAP(EndDocPrinter, [](auto next, HANDLE printer) { return !next(printer); });
    ASSERT_EQ(client.StartJob(), SC_OK);
    EXPECT_EQ(client.EndJob(), SC_ERR_FAILED);
    EXPECT_EQ(Send_ResetCounter(client.handle, &kNoParams), SC_ERR_FAILED);
    EXPECT_EQ(Send_PowerOff(client.handle), SC_ERR_FAILED);

    const OdraParamEntry unknown = {77, nullptr, nullptr, 0, nullptr};
    const OdraParamBlock block = {{1, &unknown}, 0};
    ASSERT_EQ(client.StartJob(), SC_OK);
    EXPECT_EQ(Send_EndJob(client.handle, kPrint, 0, nullptr, &block), SC_ERR_UNKNOWN_ELEMENT) << "the first failure";
    EXPECT_TRUE(client.spooler.Documents().back().ended);
}

TEST(SpoolerDocuments, TakeTheirNameFromTheClientAndTheirTypeFromTheDriver) {
    const struct {
        const wchar_t* name;
        DWORD version;
        const wchar_t* dataFile;
        const wchar_t* expected;
    } cases[] = {
        {nullptr, 3, L"C:\\ZORX\\zorx.dat", L"Maintenance RAW"},
        {L"Cleaning", 3, L"C:\\drivers\\ZORXDT.dat", L"Cleaning XPS_PASS"},
        {L"", 4, L"any.gpd", L"Maintenance XPS_PASS"},
    };
    Client client(Road::Spooler);
    for (const auto& [name, version, dataFile, expected] : cases) {
        client.queue.driver = {.version = version, .dataFile = dataFile};
        ASSERT_EQ(client.Initialize(name), SC_OK);
        ASSERT_EQ(SCOpen(client.handle, SC_MODE_DEFAULT), SC_OK);
        EXPECT_EQ(Send_PowerOff(client.handle), SC_OK);
        const sim::SpooledDocument document = client.spooler.Documents().back();
        EXPECT_EQ(document.name + L" " + document.dataType, expected);
    }
}

TEST(SpoolerExchanges, NeedAPrinterThatCanAnswer) {
    constexpr DWORD kBidi = PRINTER_ATTRIBUTE_ENABLE_BIDI;
    const std::pair<DWORD, DWORD> states[] = {{0, 0},
                                              {kBidi | PRINTER_ATTRIBUTE_WORK_OFFLINE, 0},
                                              {kBidi, PRINTER_STATUS_OFFLINE},
                                              {kBidi, PRINTER_STATUS_PAUSED}};
    for (const auto& [attributes, status] : states) {
        Client client(Client::Unopened{Road::Spooler});
        client.queue.attributes = attributes | PRINTER_ATTRIBUTE_NETWORK;
        client.queue.status = status;
        ASSERT_EQ(client.Open(), SC_OK);
        EXPECT_EQ(client.Status().result, SC_ERR_UNREACHABLE);
        EXPECT_THAT(client.bidi.Requests(), IsEmpty());
        EXPECT_EQ(Send_PowerOff(client.handle), SC_OK);
    }
}

TEST(SpoolerExchanges, BeginWithThePrintersPublishedName) {
    Client client(Road::Spooler);
    client.queue.name = L"\\\\CSR|office\\{1}";
    client.queue.data[L"DsSpooler\\uNCName"] = {REG_SZ, sim::WideBytes(L"\\\\office\\QV")};
    const zorsc::ComApartment multithreaded(COINIT_MULTITHREADED);
    EXPECT_EQ(client.Status().result, SC_OK);

    const std::vector<sim::BidiRequest> requests = client.bidi.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], testing::FieldsAre(L"\\\\office\\QV", L"Set", L"\\Printer.Orvia.QV.Info.PrinterName:Value",
                                                BIDI_TEXT, sim::WideBytes(L"\\\\office\\QV")));
    EXPECT_THAT(requests[1], testing::FieldsAre(L"\\\\office\\QV", L"Get", kExchangeSchema, BIDI_BLOB, testing::_));
    EXPECT_EQ(zorsc::ComApartment(COINIT_APARTMENTTHREADED).Result(), RPC_E_CHANGED_MODE) << "ours still stands";
}

TEST(SpoolerExchanges, JoinTheOutputOrFail) {
    const std::string status = StatusOf("idle");
    const sim::BidiItem head = {{status.substr(0, 10)}};
    const sim::BidiItem tail = {{status.substr(10)}};
    const std::pair<sim::BidiReply, SCResultCode> cases[] = {
        {{{head, {{std::nullopt}}, tail}}, SC_OK},
        {{{head, tail}, zorsc::kBidiSentWithoutError}, SC_OK},
        {{{head, tail}, E_FAIL}, SC_ERR_FAILED},
        {{{head, tail}, S_OK, S_FALSE}, SC_ERR_FAILED},
        {{{head, tail, {{std::nullopt}}}}, SC_ERR_FAILED},
        {{{head, {{"", status.substr(10)}}}}, SC_ERR_FAILED},  // It grows between the two passes.
        {{}, SC_ERR_FAILED},
    };
    Client client(Road::Spooler);
    for (const auto& [reply, result] : cases) {
        client.bidi.Answer(kExchangeSchema, [&](auto&) { return reply; });
        EXPECT_EQ(client.Status(), (Answer{result, result == SC_OK ? std::optional(status) : std::nullopt}));
    }
    EXPECT_EQ(zorsc::ComApartment(COINIT_MULTITHREADED).Result(), S_OK) << "no apartment is left behind";
}

}  // namespace
}  // namespace system_test

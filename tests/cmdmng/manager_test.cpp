// What the command manager offers beyond the one query that the exports use.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/com.h"
#include "base/text.h"
#include "cmdmng/PuHTTPProxy.h"
#include "cmdmng/cmdmng.h"
#include "cmdmng/cmutillib/log.h"
#include "cmdmng/httpproxy.h"
#include "cmdmng/requestcontainer.h"
#include "sim/clock.h"
#include "sim/install/scratch_machine.h"
#include "sim/world/world.h"

namespace zorsc::cmdmng {
namespace {

using sim::Road;
using testing::HasSubstr;

struct Session : sim::World {
    explicit Session(Road road) : World(road) {
        EXPECT_TRUE(CmdMng_CreateInstance(manager.put()) && manager->Initialize(queue.name.c_str()));
        request.reset(manager->CreateRequestContainer());
    }

    // None when the query fails.
    std::optional<std::string> Ask(const wchar_t* action, const std::string& input = "") {
        request->SetAction(action);
        request->SetInputData(AsBytes(input).data(), static_cast<DWORD>(input.size()));
        const BOOL sent = manager->SendDeviceQuery(request.get(), &response);

        BYTE* data = nullptr;
        DWORD size = MAXDWORD;
        response->GetResponseData(&data, &size);
        response->GetResponseTime(&time);
        const std::string copy(AsText({data, size}));
        response->FreeMemory(data);
        EXPECT_TRUE(sent || copy.empty());
        return sent ? std::optional(copy) : std::nullopt;
    }

    ~Session() {
        if (response) response->Release();
    }

    ComPtr<ICommandManager> manager;
    ComPtr<IRequestContainer> request;
    IResponseContainer* response = nullptr;
    SYSTEMTIME time = {};
};

TEST(Manager, GivesTheDeviceIdInTheFormOfEachRoad) {
    const std::string id = sim::Printer().DeviceId();
    const std::pair<Road, std::string> cases[] = {
        {Road::Usb, id}, {Road::Http, id}, {Road::Bidi, id + '\0'}, {Road::Wsd, sim::WideBytes(*Widen(id, CP_ACP))}};
    const sim::Clock clock;
    for (const auto& [road, expected] : cases) {
        Session session(road);
        EXPECT_EQ(session.Ask(L"getdeviceid", "ignored"), expected);
        EXPECT_EQ(session.time.wYear, 0);
        EXPECT_EQ(session.Ask(kActionGet, ""), std::nullopt) << "there is no input";

        EXPECT_THAT(session.Ask(kActionGet, sim::Document("GetStatus", "print", "")).value_or(""), HasSubstr("idle"));
        EXPECT_EQ(session.time.wYear == 0, road == Road::Wsd);
    }
}

TEST(Manager, ReadsOnlyTheBytesThatCame) {
    Session session(Road::Bidi);
    // Whatever follows the output in memory would be taken for more text.
    const sim::Hook dirty = SIM_WRAP(GlobalAlloc, [](auto next, UINT flags, SIZE_T size) {
        auto* block = static_cast<char*>(next(flags, size + 8));
        std::memcpy(block + size, "x\0x\0x\0\0", 8);
        return block;
    });
    session.bidi.Answer(L"\\Printer.DeviceInfo:IEEE1284DeviceId",
                        [](auto&) { return sim::BidiReply::Of(sim::WideBytes(L"MDL:X;").substr(0, 6)); });
    EXPECT_EQ(session.Ask(kActionGetDeviceId), std::string("MDL", 4));
    EXPECT_STREQ(CPrinterInfoHolder::QueryDeviceID(session.queue.name.c_str()).get(), "MDL");

    session.bidi.Answer(L"\\Printer.DeviceInfo.NetworkingInfo:PresentationUrl",
                        [](auto&) { return sim::BidiReply::Of(sim::WideBytes(L"http://host/").substr(0, 22)); });
    EXPECT_STREQ(CPrinterInfoHolder::QueryHostNameFromPresentationUrl(session.queue.name.c_str()).get(), L"host");
}

TEST(Manager, TriesAgainForAsLongAsTheRequestsTimeoutAllows) {
    const std::string status = sim::Document("GetStatus", "print", "");
    sim::Clock clock;
    {
        Session session(Road::Bidi);
        // Each poll takes a second, and only the eighth brings the reply.
        int polls = 0;
        session.printer.AnswerAlways([&](auto&&...) {
            clock.Advance(1000);
            return ++polls == 8 ? sim::Response("GetStatus", "print") : "other";
        });
        const struct {
            DWORD timeoutMs;
            DWORD deadlineMs;
            int polls;
        } cases[] = {
            {0, 60'000, 1},       // A deadline alone never makes it ask again.
            {4'500, 0, 5},        // The polls go on until the time-out has passed.
            {60'000, 2'500, 3},   // The deadline cuts them short.
            {60'000, 60'000, 8},  // They end with the reply that fits.
        };
        for (const auto& [timeoutMs, deadlineMs, expected] : cases) {
            polls = 0;
            session.request->SetTimeout(timeoutMs);
            session.request->SetDeadline(deadlineMs);
            const auto reply = session.Ask(kActionGet, status);
            EXPECT_EQ(polls, expected) << timeoutMs << " " << deadlineMs;
            EXPECT_EQ(reply.has_value(), expected == 8) << timeoutMs << " " << deadlineMs;
        }
        EXPECT_EQ(session.Ask(kActionGet, sim::Document("PowerOff", "device", "")), "other") << "anything answers it";
    }

    Session session(Road::Wsd);
    int calls = 0;
    session.wsd->AnswerAlways([&](sim::WsdPrinter::Step step, std::string honest) {
        return step == sim::WsdPrinter::Step::Elements && ++calls < 4 ? "broken" : honest;
    });
    session.request->SetDeadline(60'000);
    EXPECT_EQ(session.Ask(kActionGet, status), std::nullopt);
    EXPECT_EQ(calls, 1) << "a deadline alone never makes it ask again";
    session.request->SetTimeout(60'000);
    EXPECT_NE(session.Ask(kActionGet, status), std::nullopt);
    EXPECT_EQ(calls, 4);
}

TEST(Manager, EndsAnExchangeThatOutlastsTheRequestsTimeout) {
    const std::string capability = sim::Response("GetCapability", "print", "OK", std::string(256 * 1024, ' '));
    const std::string query = sim::Document("GetCapability", "print", "");
    for (const Road road : {Road::Usb, Road::Http}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        sim::Clock clock;
        Session session(road);
        if (session.usb) session.usb->ReportStatusUnasked(false);
        // Every piece of the reply takes a second, and no piece is larger than a USB read.
        constexpr ULONG kPieceSize = 4096;
        const sim::Hook slow = SIM_WRAP(ReadFile, [&](auto next, auto... arguments) {
            clock.Advance(1000);
            return next(arguments...);
        });
        const sim::Hook slowNetwork =
            SIM_WRAP(WSARecv, [&](auto next, SOCKET socket, WSABUF* room, DWORD, auto... rest) {
                clock.Advance(1000);
                WSABUF piece = {std::min(room->len, kPieceSize), room->buf};
                return next(socket, &piece, 1, rest...);
            });

        session.printer.AnswerNext(capability);
        EXPECT_EQ(session.Ask(kActionGet, query), capability) << "without a time-out, as long as it takes";
        // The deadline bounds the waits as the time-out does.
        for (const auto bound : {&IRequestContainer::SetTimeout, &IRequestContainer::SetDeadline}) {
            (session.request.get()->*bound)(5'000);
            session.printer.AnswerNext(capability);
            const ULONGLONG start = clock.Skipped();
            EXPECT_EQ(session.Ask(kActionGet, query).value_or(""), "");
            EXPECT_LT(clock.Skipped() - start, 5'000 + 4'000 + 1'000) << "past the bound by one read at most";
            (session.request.get()->*bound)(0);
        }
    }
}

TEST(Manager, RefusesCallsOutOfTurn) {
    ComPtr<ICommandManager> manager;
    ICommandManager** variable = manager.put();
    ASSERT_TRUE(CmdMng_CreateInstance(variable));
    EXPECT_FALSE(CmdMng_CreateInstance(variable));
    EXPECT_FALSE(CmdMng_CreateInstance(nullptr));

    const sim::Spooler noPrinters;
    const ComPtr<IRequestContainer> request(manager->CreateRequestContainer());
    IResponseContainer* response = nullptr;
    EXPECT_FALSE(manager->Initialize(nullptr));
    EXPECT_FALSE(manager->Initialize(L"absent"));
    EXPECT_FALSE(manager->SendDeviceQuery(nullptr, &response));
    EXPECT_FALSE(manager->SendDeviceQuery(request.get(), &response));
    EXPECT_EQ(response, nullptr);
    EXPECT_THROW(CHTTPProxy(nullptr), std::invalid_argument);
}

TEST(Request, LendsItsInputAndCopiesItsStrings) {
    CRequestContainer request;
    ASSERT_TRUE(request.SetInputData(AsBytes("abc").data(), 3));
    int freed = 0;
    {
        const sim::Hook counted = SIM_WRAP(GlobalFree, [&](auto next, HGLOBAL block) { return ++freed, next(block); });
        BYTE* data = AllocGlobal<BYTE>().release();
        DWORD size = 0;
        EXPECT_TRUE(request.GetInputData(&data, &size) && request.GetInputData(&data, &size));
        EXPECT_EQ(AsText({data, size}), "abc");
    }
    EXPECT_EQ(freed, 1) << "the caller's buffer, and not the input";

    const wchar_t* strings[] = {L"a", nullptr, L"c", L"d"};
    request.SetStringSet(strings);
    EXPECT_STREQ(request.GetStringSet()->back().get(), L"d");
    request.SetStringSet(nullptr);
    EXPECT_EQ(request.GetStringSet(), nullptr);
}

TEST(PuProxy, ExchangesOnTheResourceChannel) {
    sim::World world(Road::Http);
    ComPtr<IPuProxy> proxy;
    ASSERT_TRUE(PuProxy_CreateInstance(proxy.put(), world.queue.name.c_str()));

    const std::string reply(25'000, 'r');
    world.printer.AnswerNext(reply);
    ZORPU2_HANDLE handle = nullptr;
    BYTE* data = nullptr;
    DWORD size = 0;
    ASSERT_TRUE(proxy->Open(&handle));
    EXPECT_FALSE(proxy->Write(handle, AsBytes("abc").data(), 0));
    EXPECT_TRUE(proxy->Write(handle, AsBytes("abc").data(), 3));
    EXPECT_TRUE(proxy->Read(handle, &data, &size));
    EXPECT_EQ(AsText({data, size}), reply);
    proxy->FreeMemory(data);
    EXPECT_TRUE(proxy->Close(handle));
    EXPECT_FALSE(proxy->Close(handle));
    EXPECT_EQ(world.network->Requests().at(0).path, "/orvia/qv/command2/port2");

    world.queue.port = L"WSD-1";
    EXPECT_FALSE(PuProxy_CreateInstance(proxy.put(), world.queue.name.c_str())) << "it has no host name";
}

TEST(Log, FollowsTheRegistryAtEachCreation) {
    const sim::ScratchMachine machine;
    const sim::Clock clock;
    const auto file = machine.root / "cmdmng_log.dat";
    std::vector<std::string> pieces;
    const sim::Hooks hooks = {
        SIM_HOOK(OutputDebugStringA, [&](const char* piece) { pieces.emplace_back(piece); }),
        SIM_HOOK(CreateDirectoryW, [](auto...) { return sim::Fail(ERROR_ALREADY_EXISTS); }),
        SIM_WRAP(CreateFileW,
                 [&](auto next, const wchar_t* path, auto... rest) {
                     return next(ViewOf(path) == L"C:\\cmdmng_log\\cmdmng_log.dat" ? file.c_str() : path, rest...);
                 }),
    };
    const auto logOf = [&](DWORD level, Road road, const std::string& reply) {
        sim::PutValue(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Print", L"CmdMsgLevel", REG_DWORD,
                      {reinterpret_cast<char*>(&level), sizeof level});
        pieces.clear();
        Session session(road);
        session.printer.AnswerNext(reply);
        EXPECT_EQ(session.Ask(kActionGet, sim::Document("GetStatus", "print", "")), reply);
        std::string all;
        for (const std::string& piece : pieces) all += piece;
        return all;
    };
    const std::string status = sim::Response("GetStatus", "print");

    const std::string debugged = logOf(1, Road::Bidi, status);
    EXPECT_THAT(pieces.at(0), testing::StartsWith(std::to_string(GetCurrentThreadId()) + " "));
    EXPECT_THAT(debugged, HasSubstr(" CPrinterInfoHolder::Initialize - Server name: \\\\office\n"));
    EXPECT_THAT(debugged,
                HasSubstr(" - Detect [GetStatusResponse] packet(type:8, size:" + std::to_string(status.size())));
    EXPECT_THAT(debugged, HasSubstr(" byte.\n" + status + "\n"));
    EXPECT_FALSE(std::filesystem::exists(file));

    const std::string filed = logOf(kLogToFile, Road::Bidi, status + std::string(3000, ' '));
    EXPECT_THAT(filed, HasSubstr(" CResponseContainer::GetResponseData - \n")) << "that message is too long";
    std::ostringstream content;
    content << std::ifstream(file, std::ios::binary).rdbuf();
    EXPECT_THAT(content.str(), testing::StartsWith(filed));

    EXPECT_EQ(logOf(0, Road::Bidi, status), "");
    EXPECT_EQ(logOf(0, Road::Usb, status),
              "RecvODRAResponse - Detect ODRA Packet end. Break loop.\n"
              "RecvODRAResponse - Packet raw data:\n" +
                  status + "\n");
}

}  // namespace
}  // namespace zorsc::cmdmng

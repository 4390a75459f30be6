// The spooler-bidi controller within the time-out of its request.

#include <gmock/gmock.h>

#include "base/text.h"
#include "cmdmng/BidiController.h"
#include "cmdmng/printerinfoholder.h"
#include "cmdmng/requestcontainer.h"
#include "sim/clock.h"
#include "sim/world/world.h"

namespace zorsc::cmdmng {
namespace {

constexpr wchar_t kResponseSchema[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";
constexpr DWORD kTimeoutMs = 2'000;
constexpr DWORD kLateMs = 3'000;
constexpr DWORD kSlackMs = 500;  // Real time passes too, and more of it on a busy machine.

class Controller : public testing::Test {
protected:
    Controller() {
        EXPECT_TRUE(holder.Initialize(world.queue.name.c_str()));
        EXPECT_TRUE(controller.Initialize(&holder));
        const std::string command = sim::Document("GetStatus", "print", "");
        request.SetInputData(AsBytes(command).data(), static_cast<DWORD>(command.size()));
    }

    // Whether a reply matched, and the milliseconds that passed on the tick count, which the clock moves here too.
    std::pair<BOOL, DWORD> Send(DWORD timeoutMs) {
        request.SetTimeout(timeoutMs);
        const DWORD start = GetTickCount();
        const BOOL matched = controller.SendRequest(&request);
        return {matched, GetTickCount() - start};
    }

    sim::Clock clock;
    sim::World world{sim::Road::Bidi};
    CPrinterInfoHolder holder;
    CBIDIController controller;
    CRequestContainer request;
    const std::string status = sim::Response("GetStatus", "print");
};

TEST_F(Controller, GivesUpAReplyThatComesAfterTheTimeOut) {
    world.bidi.Answer(kResponseSchema, [&](auto&) { return clock.Advance(kLateMs), sim::BidiReply::Of(status); });
    EXPECT_EQ(Send(kTimeoutMs).first, FALSE);
    EXPECT_EQ(Send(0).first, TRUE) << "no time-out, no bound";
}

TEST_F(Controller, StopsCollectingSlowItemsAtTheTimeOut) {
    constexpr size_t kItems = 10'000;
    sim::BidiReply slow = sim::BidiReply::Of(status);
    slow.items.resize(kItems, {{""}});
    slow.reading = [&] { clock.Advance(1); };
    world.bidi.Answer(kResponseSchema, [&](auto&) { return slow; });

    const auto [matched, elapsed] = Send(kTimeoutMs);
    EXPECT_EQ(matched, FALSE);
    EXPECT_LE(elapsed, kTimeoutMs + kSlackMs);
}

}  // namespace
}  // namespace zorsc::cmdmng

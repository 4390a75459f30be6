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

TEST(BidiController, GivesUpAReplyThatComesAfterTheTimeOut) {
    constexpr DWORD kTimeoutMs = 2'000;
    constexpr DWORD kLateMs = 3'000;
    sim::Clock clock;
    sim::World world(sim::Road::Bidi);
    CPrinterInfoHolder holder;
    CBIDIController controller;
    ASSERT_TRUE(holder.Initialize(world.queue.name.c_str()) && controller.Initialize(&holder));

    world.bidi.Answer(L"\\Printer.Orvia.QV.Info.GetResponse:Value", [&](auto&) {
        return clock.Advance(kLateMs), sim::BidiReply::Of(sim::Response("GetStatus", "print"));
    });
    CRequestContainer request;
    const std::string command = sim::Document("GetStatus", "print", "");
    request.SetInputData(AsBytes(command).data(), static_cast<DWORD>(command.size()));
    request.SetTimeout(kTimeoutMs);
    EXPECT_EQ(controller.SendRequest(&request), FALSE);
    request.SetTimeout(0);
    EXPECT_EQ(controller.SendRequest(&request), TRUE) << "no time-out, no bound";
}

}  // namespace
}  // namespace zorsc::cmdmng

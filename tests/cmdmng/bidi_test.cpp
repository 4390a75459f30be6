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

TEST(BidiController, KeepsAReplyThatTheSpoolerHandedOverAfterTheTimeOut) {
    constexpr DWORD kTimeoutMs = 2'000;
    constexpr DWORD kLateMs = 3'000;
    constexpr size_t kItems = 3'000;
    constexpr wchar_t kResponseSchema[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";
    sim::Clock clock;
    sim::World world(sim::Road::Bidi);
    CPrinterInfoHolder holder;
    CBIDIController controller;
    ASSERT_TRUE(holder.Initialize(world.queue.name.c_str()) && controller.Initialize(&holder));

    // The whole reply comes late, or it is read late, since each of its many items takes a millisecond.
    const std::string status = sim::Response("GetStatus", "print");
    sim::BidiReply slowItems = sim::BidiReply::Of(status);
    slowItems.items.resize(kItems, {{""}});
    slowItems.reading = [&] { clock.Advance(1); };
    const sim::Bidi::Script cases[] = {
        [&](auto&) { return clock.Advance(kLateMs), sim::BidiReply::Of(status); },
        [&](auto&) { return slowItems; },
    };
    CRequestContainer request;
    const std::string command = sim::Document("GetStatus", "print", "");
    request.SetInputData(AsBytes(command).data(), static_cast<DWORD>(command.size()));
    request.SetTimeout(kTimeoutMs);
    for (const sim::Bidi::Script& script : cases) {
        world.bidi.Answer(kResponseSchema, script);
        world.bidi.ForgetRequests();
        EXPECT_EQ(controller.SendRequest(&request), TRUE);
        EXPECT_EQ(world.bidi.Requests().size(), 1u) << "one poll";

        BYTE* data = nullptr;
        DWORD size = 0;
        SYSTEMTIME time = {};
        ASSERT_TRUE(controller.RecvResponse(&data, &size, &time));
        EXPECT_EQ(AsText({data, size}), status);
        GlobalFree(data);
    }
}

}  // namespace
}  // namespace zorsc::cmdmng

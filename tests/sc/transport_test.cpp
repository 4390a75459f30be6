/*
 * Tests the receive buffer and the transports over the port libraries, first alone and then under
 * SCMain. The buffer test needs no printer; the others share a fixture that simulates a computer
 * and opens its queue by name. A transport has to be initialised with its library and opened with
 * that handle before it can read.
 */
#include <gmock/gmock.h>

#include "base/printer.h"
#include "sc/sc_main.h"
#include "sc/transport/pu1_wrapper.h"
#include "sc/transport/pu2_wrapper.h"
#include "sc/transport/pu3_wrapper.h"
#include "sim/heap_watch.h"
#include "sim/world/world.h"

namespace zorsc::sc {
namespace {

TEST(ReceiveBuffer, GrowsByUnitsAndIsTrimmedFromOneMiB) {
    SCPu1Wrapper transport;
    // A failed call gives 0, so the old capacity cannot pass for success.
    const auto capacityAfter = [&](bool succeeded) { return succeeded ? transport.Capacity() : 0; };

    EXPECT_EQ(capacityAfter(transport.AllocBuffer()), 8192u);
    EXPECT_EQ(capacityAfter(transport.ReserveBuffer(8192)), 8192u);
    EXPECT_EQ(capacityAfter(transport.CommitBuffer(8191)), 8192u);
    // The 8192nd byte fills the buffer, so one more unit is added at once.
    EXPECT_EQ(capacityAfter(transport.CommitBuffer(1)), 16'384u);
    EXPECT_EQ(capacityAfter(transport.ReserveBuffer(0)), 24'576u);
    EXPECT_EQ(capacityAfter(transport.ReserveBuffer(1'040'384 - 8192)), 1'040'384u);
    EXPECT_EQ(capacityAfter(transport.TrimBuffer()), 1'040'384u);
    // Received bytes plus this size would overflow. The refusal leaves the capacity alone, as the
    // next step of one unit to 1 MiB shows.
    EXPECT_FALSE(transport.ReserveBuffer(UINT64_MAX - 5));
    EXPECT_EQ(capacityAfter(transport.ReserveBuffer(0)), 1'048'576u);

    sim::HeapWatch heap;
    heap.FailAfter(0);
    EXPECT_FALSE(transport.TrimBuffer());
    EXPECT_EQ(transport.Received().size(), 8192u) << "the old buffer is kept";
    // The failure was for one allocation; now the trim goes through and returns to one unit.
    EXPECT_EQ(capacityAfter(transport.TrimBuffer()), 8192u);

    const size_t before = heap.Allocations();
    // 1024 units are 8 MiB: ten doublings from 8 KiB, and one more for the room that follows a
    // full buffer.
    for (int unit = 0; unit < 1024; ++unit) transport.CommitBuffer(8192);
    EXPECT_LE(heap.Allocations() - before, 11u) << "the storage doubles";
}

class Transports : public testing::Test, protected sim::World {
protected:
    Transports() : World(sim::Road::Pu1) {}

    const UniquePrinter handle = OpenPrinterByName(queue.name.c_str());
};

TEST_F(Transports, KnowChannelsThatNoCommandUses) {
    // Indexed by channel, 0 to 7. Pu2 stops at 6, so the last path is for Pu3 alone.
    const std::wstring paths[] = {L"1/port1", L"2/port1", L"2/port2", L"2/port3",
                                  L"2/port4", L"1/port2", L"2/port5", L"1/port3"};
    SCPu2Wrapper overHttp;
    SCPu3Wrapper overUsb;
    ASSERT_EQ(overHttp.Initialize(L"zorzqu2.dll") + overUsb.Initialize(L"zorzqu3.dll"), SC_OK);
    for (int32_t channel = -1; channel <= 8; ++channel) {
        ASSERT_EQ(overHttp.Open(handle.get()) + overUsb.Open(handle.get()), SC_OK);
        EXPECT_EQ(overHttp.SelectChannel(channel), channel >= 0 && channel <= 6 ? SC_OK : SC_ERR_FAILED);
        ASSERT_EQ(overUsb.SelectChannel(channel), channel >= 0 && channel <= 7 ? SC_OK : SC_ERR_FAILED);
        if (channel < 0 || channel > 7) continue;
        EXPECT_EQ(pu3.calls.back(), L"SetUrl /orvia/qv/command" + paths[channel]);
    }
}

TEST_F(Transports, Pu1ReadsTheDeviceId) {
    SCPu1Wrapper transport;
    ASSERT_EQ(transport.Initialize(L"zorzqu1.dll"), SC_OK);
    EXPECT_EQ(transport.ReadDeviceID(), SC_ERR_FAILED);
    ASSERT_EQ(transport.Open(handle.get()), SC_OK);
    EXPECT_EQ(transport.ReadDeviceID(), SC_OK);
    EXPECT_EQ(transport.Received(), printer.DeviceId());
}

TEST_F(Transports, CarryACommandWithItsJobIdEvenWhenThatIsZero) {
    SCMain object;
    ASSERT_EQ(object.Initialize(handle.get(), nullptr), SC_OK);
    ASSERT_EQ(object.Open(SC_MODE_DEFAULT), SC_OK);

    SCOdraParse checker("CleaningResponse", SC_SERVICE_PRINT);
    HeapPtr<char> response;
    uint64_t length = 0;
    ASSERT_EQ(object.SendWithJobID(OdraCommandTemplates::kCleaning.text, SC_SERVICE_PRINT, 0, {}, response.put(),
                                   &length, &checker),
              SC_OK);
    EXPECT_EQ(std::string(response.get(), length), sim::Response("Cleaning", "print"));
    // Job 0 is a number like any other here: it is written with its eight digits, not left out.
    EXPECT_EQ(printer.Received().at(0).parameters, "<odra:jobID>00000000</odra:jobID>");
}

}  // namespace
}  // namespace zorsc::sc

// Every allocation fails once, on every road.

#include "sim/footprint.h"
#include "sim/heap_watch.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

// A whole use of the library, as a careful client makes it. What succeeds must be right. Gives whether all did.
bool UseFromStartToEnd(Client& client) {
    bool all = true;
    const auto ok = [&](SCResultCode result) {
        EXPECT_THAT(result, testing::AnyOf(0, 7, 9, 12, 13));
        all &= result == SC_OK;
        return result == SC_OK;
    };
    const auto sent = [&](SCResultCode result, const char* operation) {
        if (!ok(result)) return false;
        EXPECT_THAT(client.printer.Operations(), testing::Contains(operation));
        return true;
    };

    client.printer.ForgetReceived();
    if (ok(client.Initialize()) && ok(client.Open())) {
        if (client.queue.driver.version == 4) {
            EXPECT_EQ(SCGetConnectionType(client.handle), SC_TRANSPORT_MANAGER);
        }
        Answer status = client.Status();
        if (ok(status.result)) {
            EXPECT_THAT(WithLineFeeds(status.bytes.value()),
                        testing::AnyOf(WithLineFeeds(StatusOf("idle")), WithLineFeeds(StatusOf("busy"))));
        }
        EXPECT_EQ(status.bytes.has_value(), status.result == SC_OK);

        const OdraParamEntry user = {ODRA_USER_NAME, nullptr, L"someone with a long name", 0, nullptr};
        if (sent(client.StartJob({{1, &user}, 0}), "StartJob")) {
            EXPECT_THAT(client.printer.Received().back().parameters, testing::HasSubstr("someone with a long name"));
            sent(client.Clean(), "Cleaning");
            sent(client.EndJob(), "EndJob");
        }
        ok(SCClose(client.handle));
    }
    SCTerminate(std::exchange(client.handle, nullptr));
    return all;
}

void FailEachAllocation(Road road) {
    Client client(Client::Unopened{road});
    ASSERT_TRUE(UseFromStartToEnd(client));
    for (size_t skip = 0; !testing::Test::HasFailure(); ++skip) {
        SCOPED_TRACE(skip);
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const bool succeeded = UseFromStartToEnd(client);

        EXPECT_EQ(heap.LiveBlocks(), 0u);
        EXPECT_TRUE(client.HoldsNothing());
        for (const sim::SpooledDocument& document : client.spooler.Documents()) ASSERT_TRUE(document.ended);
        if (heap.HasFailed()) continue;

        // That also shows that no run has left the USB port locked.
        EXPECT_TRUE(succeeded);
        EXPECT_GT(skip, 50u) << "the watch must see the library's allocations";
        return;
    }
}

class Exhaustion : public testing::TestWithParam<sim::RoadInfo> {};

INSTANTIATE_TEST_SUITE_P(, Exhaustion, testing::ValuesIn(sim::kRoads),
                         [](const auto& road) { return std::string(road.param.name); });

TEST_P(Exhaustion, EndsInAResultAndLeavesNothingBehind) {
    // Windows and the C++ runtime keep some handles from their first use on, so it is the second sweep that counts,
    // and no DLL may be loaded anew for it.
    const zorsc::UniqueModule networkCore(LoadLibraryW(sim::ShippedPu2Path().c_str()));
    FailEachAllocation(GetParam().road);
    const sim::Footprint before = sim::Footprint::Now();
    FailEachAllocation(GetParam().road);
    const sim::Footprint after = sim::Footprint::OnceSettledTo(before);
    EXPECT_LE(after.threads, before.threads);
    EXPECT_LE(after.handles, before.handles);
}

}  // namespace
}  // namespace system_test

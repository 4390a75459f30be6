// Replies and parameter trees that are well-formed but unusual, or made to break the library.

#include "base/handle.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

using namespace std::string_literals;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

TEST(Replies, ThatBeginWithAUtf8MarkAreReadAndHandedOverWithoutIt) {
    // Not what the printer says unasked, so that a reply that was passed over cannot stand in for it.
    const std::string status = StatusOf("cleaning");
    const std::string capability = sim::Response("GetCapability", "print");
    for (const Road road : {Road::Pu1, Road::Network, Road::Spooler, Road::Http, Road::Usb, Road::Bidi}) {
        Client client(road);
        client.printer.AnswerNext(std::string(kUtf8Mark) + status);
        EXPECT_EQ(client.Status(), (Answer{SC_OK, status})) << sim::InfoOf(road).name;
        client.printer.AnswerNext(std::string(kUtf8Mark) + capability + "trailing");
        EXPECT_EQ(client.Query(Send_GetCapability), (Answer{SC_OK, capability})) << sim::InfoOf(road).name;
    }
}

TEST(Replies, BehindAnyOtherMarkAreNeverTakenForAResponse) {
    Client client(Road::Http);
    for (const std::string& reply : {std::string(kUtf16Mark) + StatusOf("idle"),
                                     std::string(kUtf8Mark) + std::string(kUtf8Mark) + StatusOf("idle")}) {
        client.printer.AnswerAlways([&](auto&&...) {
            client.clock.Advance(1000);
            return reply;
        });
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
    }
}

TEST(Replies, CountAsOkOnlyForExactlyOk) {
    const std::string withNul = "OK\0NG"s;
    Client client(Road::Http);
    client.printer.AnswerNext(sim::Response("GetStatus", "print", withNul));
    EXPECT_EQ(client.Status().result, SC_ERR_REFUSED);
    client.printer.AnswerNext(sim::Response("GetCapability", "print", withNul));
    EXPECT_EQ(client.Query(Send_GetCapability).result, SC_ERR_REFUSED);
}

// A chain of entries that many deep, or one that leads back into itself.
struct Chain {
    explicit Chain(size_t depth, bool cycle = false) : entries(depth) {
        for (size_t i = 0; i + 1 < depth; ++i) entries[i] = {ODRA_INK_GROUP, nullptr, nullptr, 1, &entries[i + 1]};
        entries.back() = {ODRA_INK_GROUP, nullptr, L"all", cycle ? 1u : 0u, cycle ? &entries.front() : nullptr};
        block.params = {1, entries.data()};
    }

    Chain(const Chain&) = delete;

    std::vector<OdraParamEntry> entries;
    OdraParamBlock block = {};
};

// The stack that most programs give a thread; the main thread may have more.
constexpr SIZE_T kSmallStack = 1024 * 1024;

SCResultCode SetJobConfigurationOnASmallStack(Client& client, const OdraParamBlock& block) {
    struct Call {
        Client& client;
        const OdraParamBlock& block;
        SCResultCode result = SC_ERR_FAILED;
    } call{client, block};
    const auto run = [](void* argument) -> DWORD {
        auto& mine = *static_cast<Call*>(argument);
        mine.result = Send_SetJobConfiguration(mine.client.handle, kMaintenance, 0, nullptr, &mine.block);
        return 0;
    };
    const zorsc::UniqueHandle thread(
        CreateThread(nullptr, kSmallStack, run, &call, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    EXPECT_TRUE(thread);
    EXPECT_EQ(WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);
    return call.result;
}

TEST(ParameterTrees, AnyDepthOrCycleLeavesTheProcessStanding) {
    Client client(Road::Pu1);
    EXPECT_EQ(SetJobConfigurationOnASmallStack(client, Chain(ODRA_MAX_DEPTH).block), SC_OK);
    const std::vector<sim::Command> received = client.printer.Received();
    ASSERT_EQ(received.size(), 1u);
    std::string nested = "all";
    for (size_t depth = 0; depth < ODRA_MAX_DEPTH; ++depth) nested = "<odra:inkgroup>" + nested + "</odra:inkgroup>";
    EXPECT_EQ(received.front().parameters, nested);
    client.printer.ForgetReceived();

    for (const Chain& refused : {Chain(ODRA_MAX_DEPTH + 1), Chain(100'000), Chain(3, true)}) {
        EXPECT_EQ(SetJobConfigurationOnASmallStack(client, refused.block), SC_ERR_BAD_ARGUMENT);
    }
    EXPECT_THAT(client.printer.Received(), IsEmpty());
}

}  // namespace
}  // namespace system_test

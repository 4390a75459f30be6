// The spooler's bidi roads end every call in time, whatever an answer claims, and take an answer that the spooler has
// handed over, however late.

#include "base/bidi.h"
#include "tests/system/client.h"

namespace system_test {
namespace {

constexpr wchar_t kExchangeSchema[] = L"\\Printer.Orvia.QV.Info.SendRecvOdra:Value";
constexpr wchar_t kResponseSchema[] = L"\\Printer.Orvia.QV.Info.GetResponse:Value";
constexpr DWORD kTimeoutMs = 2'000;
constexpr ULONGLONG kSlackMs = 500;  // Real time passes too, and more of it on a busy machine.

// Where each road finds the printer's answer.
const wchar_t* AnswerSchemaOf(Road road) {
    return road == Road::Spooler ? kExchangeSchema : kResponseSchema;
}

// The result of `send`, and the milliseconds that it took on the library's clock.
template <typename Send>
std::pair<SCResultCode, ULONGLONG> Timed(const Client& client, Send send) {
    const auto now = [&] { return GetTickCount64() + client.clock.Skipped(); };
    const ULONGLONG start = now();
    const SCResultCode result = send();
    return {result, now() - start};
}

// The first item is the whole answer; the others are empty.
sim::BidiReply InItems(const std::string& answer, size_t count) {
    sim::BidiReply reply = sim::BidiReply::Of(answer);
    reply.items.resize(count, {{""}});
    return reply;
}

TEST(BidiDeadlines, ACountBeyondAnyAnswerIsNotWalked) {
    constexpr DWORD kLimit = zorsc::kMaxBidiOutputItems;
    constexpr DWORD kAnswerMs = 1'000;
    const std::string status = StatusOf("idle");
    struct Case {
        DWORD claimed;
        size_t held;
        bool readable;
    };
    const Case cases[] = {{0xFFFFFFFF, 1, false}, {kLimit + 1, kLimit + 1, false}, {kLimit, kLimit, true}};

    for (const Road road : {Road::Spooler, Road::Bidi}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        // Either road fails the exchange at once: the command manager asks once, as the spooler road does.
        Client client(road);
        for (const Case& each : cases) {
            sim::BidiReply reply = InItems(status, each.held);
            reply.claimed = each.claimed;
            client.bidi.Answer(AnswerSchemaOf(road), [&](auto&) { return client.clock.Advance(kAnswerMs), reply; });
            Answer got;
            const ULONGLONG elapsed = Timed(client, [&] { return (got = client.Status()).result; }).second;
            EXPECT_EQ(got, (each.readable ? Answer{SC_OK, status} : Answer{SC_ERR_EXCHANGE})) << each.claimed;
            EXPECT_LE(elapsed, kAnswerMs + kSlackMs) << each.claimed;
        }
        client.bidi.Answer(AnswerSchemaOf(road), {});
        EXPECT_EQ(client.Status(), (Answer{SC_OK, status})) << "the next call is served";
    }
}

TEST(BidiDeadlines, AnAnswerInHandIsTakenHoweverLateItCame) {
    constexpr DWORD kLateMs = 3'000;
    constexpr DWORD kItems = 10'000;
    const std::string capability = sim::Response("GetCapability", "print");
    for (const Road road : {Road::Spooler, Road::Bidi}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);

        // The whole answer comes late, or each of its many items takes a millisecond to read.
        sim::BidiReply slowItems = InItems(capability, kItems);
        slowItems.reading = [&] { client.clock.Advance(1); };
        const sim::Bidi::Script cases[] = {
            [&](auto&) { return client.clock.Advance(kLateMs), sim::BidiReply::Of(capability); },
            [&](auto&) { return slowItems; },
        };
        for (const sim::Bidi::Script& script : cases) {
            client.bidi.Answer(AnswerSchemaOf(road), script);
            EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), (Answer{SC_OK, capability}));
        }
        client.bidi.Answer(AnswerSchemaOf(road), {});
    }
}

}  // namespace
}  // namespace system_test

/*
 * Tests the base helpers against simulated system services: handle owners, reads of growing
 * records, recovery from exhausted memory, port monitor values, addresses and bidi output. Each
 * test builds its own hooks, spooler or heap watch before it calls the code, and they last until
 * its scope ends. Several cases make the system misbehave on purpose, so the hooks' odd results
 * are part of what is tested.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "base/bidi.h"
#include "base/guard.h"
#include "base/handle.h"
#include "base/port_monitor.h"
#include "base/text.h"
#include "base/url.h"
#include "base/winsock.h"
#include "sim/bidi.h"
#include "sim/heap_watch.h"
#include "sim/spooler.h"

namespace zorsc {
namespace {

TEST(Owners, ReleaseWithoutTouchingTheLastError) {
    int closed = 0;
    // The handle is really closed, but the hook then reports ERROR_INVALID_HANDLE. An owner that
    // did not restore the last error would let that replace ERROR_CRC.
    const sim::Hook noisyClose = SIM_WRAP(CloseHandle, [&](auto next, HANDLE handle) {
        ++closed;
        next(handle);
        return sim::Fail(ERROR_INVALID_HANDLE);
    });
    {
        UniqueHandle event = CreateManualResetEvent();
        const UniqueHandle moved = std::move(event);
        const UniqueFile none(INVALID_HANDLE_VALUE);
        SetLastError(ERROR_CRC);
    }
    EXPECT_EQ(GetLastError(), ERROR_CRC);
    // Three owners end in the block, but one was moved from and one holds INVALID_HANDLE_VALUE, so
    // only one may call CloseHandle.
    EXPECT_EQ(closed, 1);
}

TEST(ReadSized, FollowsARecordThatGrowsButNotForEver) {
    // Each call asks for 100 bytes more than it was given. Starting from size 0, the calls see 0,
    // 100 and 200, so a limit of 200 is met on the third.
    const auto growingUpTo = [](DWORD limit) {
        return ReadSized<BYTE>([&](BYTE*, DWORD size, DWORD* needed) {
            *needed = size + 100;
            return size >= limit ? TRUE : sim::Fail(ERROR_INSUFFICIENT_BUFFER);
        });
    };
    EXPECT_TRUE(growingUpTo(200));
    // This limit is out of practical reach in steps of 100, so the reader has to give up.
    EXPECT_FALSE(growingUpTo(MAXDWORD));
    // Success on the very first call leaves no record to return, which is told from a failure by
    // ERROR_NO_DATA.
    EXPECT_FALSE(growingUpTo(0));
    EXPECT_EQ(GetLastError(), ERROR_NO_DATA);
}

TEST(Guarded, TurnsExhaustedMemoryIntoAResult) {
    sim::HeapWatch heap;
    const auto format = [] { return FormatText(L"%s %hs %08ld", L"a text too long to be small", "x", -5L).size(); };
    heap.FailAfter(0);
    EXPECT_EQ(Guarded(0, format), 0u);
    EXPECT_TRUE(heap.HasFailed());
    // The injected failure is spent, so the same call now works: 27 characters, a space, one
    // character, a space and the eight of "-0000005" make 38.
    EXPECT_EQ(Guarded(0, format), 38u);
    EXPECT_EQ(heap.LiveBlocks(), 0u);
}

TEST(PortMonitor, ReadsAnUnterminatedValueAndRefusesAMissingOne) {
    sim::Spooler spooler;
    sim::Port& port = spooler.AddPort(sim::TcpIpPort(L"IP_1", L"127.0.0.1"));
    port.server = L"\\\\srv";
    // With two-byte characters the value takes 20 bytes with its NUL. Keeping 19 cuts that NUL in
    // half, so a reader cannot rely on it.
    port.values[L"HostAddress"].resize(sizeof L"127.0.0.1" - 1);
    // Whatever follows the value in memory would be taken for more text.
    const sim::Hook dirty = sim::HookPoint<"malloc", void*(size_t)>::Wrap([](auto next, size_t size) {
        // Five bytes are the two letters, the two written zeros and the literal's own NUL. Behind
        // a 19-byte block they spoil the half terminator, yet end the text soon after, so a faulty
        // reader gives a wrong string and does not run on.
        auto* block = static_cast<char*>(next(size + 5));
        std::memcpy(block + size, "xx\0\0", 5);
        return block;
    });

    EXPECT_EQ(ReadPortValue(L"\\\\srv", L"IP_1", L"HostAddress"), L"127.0.0.1");
    EXPECT_EQ(ReadPortValue(L"\\\\srv", L"IP_1", L"DeviceID"), std::nullopt);
    // The port belongs to a named server, so a null server must not find it.
    EXPECT_EQ(ReadPortValue(nullptr, L"IP_1", L"HostAddress"), std::nullopt);
}

TEST(Addresses, AreTakenFromUrlsAndResolved) {
    // The first 27 characters end at "c=d", with no NUL there. The rest shows up in the path if
    // the length is ignored.
    const auto url = SplitUrl(std::wstring_view(L"http://printer:8080/a/b?c=d and no more").substr(0, 27));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host, L"printer");
    EXPECT_EQ(url->port, 8080);
    EXPECT_EQ(url->path, L"/a/b?c=d");
    EXPECT_FALSE(SplitUrl(L"printer"));

    EXPECT_EQ(ResolveToNumericHost(L"127.0.0.1"), L"127.0.0.1");
    EXPECT_EQ(ResolveToNumericHost(L""), std::nullopt);
}

TEST(BidiOutput, StaysWithinWhatTheFirstPassMeasured) {
    // Two strings in one item are what successive reads of it give. Growing from "ab" to "abc"
    // would need 5 bytes where 4 were measured, and is refused; shrinking to "a" gives "acd", 3
    // bytes of the 4.
    const struct {
        std::vector<sim::BidiItem> items;
        std::optional<std::string> collected;
    } cases[] = {
        {{{{"ab"}}, {{"cd"}}}, "abcd"},
        {{{{std::nullopt}}, {{"cd"}}}, "cd"},
        {{{{"ab"}}, {{std::nullopt}}}, std::nullopt},
        {{{{"ab", "abc"}}, {{"cd"}}}, std::nullopt},
        {{{{"ab", "a"}}, {{"cd"}}}, "acd"},
    };
    sim::Spooler spooler;
    sim::Bidi bidi(spooler);
    const sim::Queue& queue = spooler.Add({});
    for (const auto& c : cases) {
        bidi.Answer(L"value", [&](auto&) { return sim::BidiReply{c.items}; });
        const auto bidiSpooler = CreateBidiSpooler();
        const BidiBinding binding = BindBidiDevice(*bidiSpooler.get(), queue.name.c_str());
        const auto request = CreateBidiRequest();
        request->SetSchema(L"value");
        bidiSpooler->SendRecv(L"Get", request.get());

        const DWORD count = CountBidiOutput(*request.get());
        // The buffer has exactly the measured size, so there is no slack to hide a copy that goes
        // past it.
        std::vector<BYTE> output(MeasureBidiOutput(*request.get(), count).value());
        const auto size = CopyBidiOutput(*request.get(), count, output);
        EXPECT_EQ(size ? std::optional(AsText(output).substr(0, *size)) : std::nullopt, c.collected);
    }
    EXPECT_EQ(bidi.Outstanding(), 0);
}

}  // namespace
}  // namespace zorsc

// Every command ends within its deadline, however slowly a peer or a device delivers.

#include <chrono>

#include "tests/system/client.h"

namespace system_test {
namespace {

using std::chrono::milliseconds;

constexpr uint64_t kStatusDeadlineMs = 15'000;
constexpr uint64_t kQueryTimeoutMs = 2'000;

// What a command may take beyond its deadline: the read that was under way, and some time to spare for Wine.
constexpr uint64_t kNetworkReceiveTimeoutMs = 3'000;
constexpr uint64_t kUsbReadTimeoutMs = 4'000;
constexpr uint64_t kSpareMs = 1'500;

// The time that passes for the library: real time, and the pauses that the clock lets it skip.
class Stopwatch {
public:
    explicit Stopwatch(const sim::Clock& clock)
        : m_clock(clock), m_skipped(clock.Skipped()), m_start(std::chrono::steady_clock::now()) {}

    uint64_t ElapsedMs() const {
        const auto real = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - m_start);
        return static_cast<uint64_t>(real.count()) + (m_clock.Skipped() - m_skipped);
    }

private:
    const sim::Clock& m_clock;
    ULONGLONG m_skipped;
    std::chrono::steady_clock::time_point m_start;
};

std::string CapabilityOfSize(size_t size) {
    const std::string empty = sim::Response("GetCapability", "print", "OK", "");
    return sim::Response("GetCapability", "print", "OK", std::string(size - empty.size(), ' '));
}

TEST(Deadlines, HoldAgainstAPeerThatTricklesItsReply) {
    for (const Road road : {Road::Http, Road::Network}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        uint64_t receiveTimeoutMs = kNetworkReceiveTimeoutMs;
        if (road == Road::Network) {
            constexpr uint32_t kConnectionTimeoutSeconds = 1;
            ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, kConnectionTimeoutSeconds), SC_OK);
            receiveTimeoutMs = kConnectionTimeoutSeconds * 1000;
        }

        // A byte every 50 ms: almost a minute for the body, although something comes all the time.
        client.network->ReplyAlways([](const sim::HttpRequest& request, sim::HttpReply& reply) {
            if (request.method != "GET") return;
            reply.pace = milliseconds(50);
            reply.paceFrom = reply.Bytes().find("\r\n\r\n") + 4;
        });
        client.printer.AnswerNext(CapabilityOfSize(1000));
        const Stopwatch watch(client.clock);
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), Answer{SC_ERR_TIMEOUT});
        EXPECT_LE(watch.ElapsedMs(), kQueryTimeoutMs + receiveTimeoutMs + kSpareMs);

        client.network->ReplyAlways({});
        if (road == Road::Http) {
            EXPECT_EQ(client.Status().result, SC_OK) << "each command has a connection of its own";
        }
    }
}

TEST(Deadlines, HoldAgainstALargeAnswerThatIsReadSlowly) {
    Client client(Road::Usb);
    client.usb->ReportStatusUnasked(false);

    // Each read of 4 KiB costs the port library's pause: 2 MiB take some 50 s.
    client.printer.AnswerNext(CapabilityOfSize(2 * 1024 * 1024));
    const Stopwatch watch(client.clock);
    EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), Answer{SC_ERR_TIMEOUT});
    EXPECT_LE(watch.ElapsedMs(), kQueryTimeoutMs + kUsbReadTimeoutMs + kSpareMs);
}

TEST(Deadlines, HoldAgainstAWsdPrinterThatFallsSilentLate) {
    using sim::WsdPrinter;
    // The one attempt is slow with the metadata, until the deadline is near; the printer then keeps the Get of the
    // elements waiting, as it may.
    for (const auto conduct :
         {WsdPrinter::Conduct::Silent, WsdPrinter::Conduct::TricklesHead, WsdPrinter::Conduct::TricklesBody}) {
        SCOPED_TRACE(static_cast<int>(conduct));
        Client client(Road::Wsd);
        client.wsd->Behave(conduct, WsdPrinter::Step::Elements);
        client.wsd->AnswerAlways([&](WsdPrinter::Step step, std::string honest) {
            if (step == WsdPrinter::Step::Metadata) client.clock.Advance(kStatusDeadlineMs - 1'000);
            return honest;
        });
        const Stopwatch watch(client.clock);
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
        EXPECT_LE(watch.ElapsedMs(), kStatusDeadlineMs + kSpareMs);
    }
}

TEST(Deadlines, HoldAgainstAPortThatTakesALittleAtATime) {
    constexpr uint64_t kWriteFirst = 1;  // The port library would otherwise only read the printer's status.
    Client client(Road::Pu1);
    client.pu1.write = [&, next = client.pu1.write](HANDLE port, const char* bytes, DWORD, DWORD* written,
                                                    DWORD timeoutMs) {
        client.clock.Advance(timeoutMs);
        return next(port, bytes, 1, written, timeoutMs);
    };
    const Stopwatch watch(client.clock);
    EXPECT_EQ(client.Status(kPrint, kWriteFirst).result, SC_ERR_TIMEOUT);
    EXPECT_LE(watch.ElapsedMs(), kStatusDeadlineMs + kSpareMs);
}

TEST(Deadlines, TakeNoResponseThatCameTooLate) {
    for (const Road road : {Road::Pu1, Road::Pu2, Road::Pu3}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        const auto slow = [&clock = client.clock](auto& read) {
            read = [&clock, next = read](auto... arguments) {
                clock.Advance(kStatusDeadlineMs);
                return next(arguments...);
            };
        };
        slow(client.pu1.read);
        slow(client.pu2.read);
        slow(client.pu3.read);
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
    }
}

}  // namespace
}  // namespace system_test

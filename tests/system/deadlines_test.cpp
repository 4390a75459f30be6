// Every command ends within its deadline, however slowly a peer or a device delivers.

#include <chrono>

#include "tests/system/client.h"

namespace system_test {
namespace {

using std::chrono::milliseconds;

constexpr uint64_t kStatusDeadlineMs = 15'000;
constexpr uint64_t kQueryTimeoutMs = 2'000;

// What a command may take beyond its deadline: one receive time-out of its road and, over the network, one connect.
constexpr uint64_t kNetworkReceiveTimeoutMs = 3'000;  // Unless set.
constexpr uint64_t kUsbReadTimeoutMs = 4'000;
constexpr uint64_t kConnectMs = 2'000;
constexpr uint64_t kUsbPauseBeforeCloseMs = 100;  // The port library's, after each read.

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
    // Shorter than a read of the answer may take. The answer has begun, so it is read on until one receive time-out
    // past the deadline, and no read waits beyond that.
    constexpr uint64_t kShortTimeoutMs = 1'000;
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
        // On real sockets: within what the header allows, a connect included, which is far less than the body takes.
        const Stopwatch watch(client.clock);
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kShortTimeoutMs), Answer{SC_ERR_TIMEOUT});
        EXPECT_LE(watch.ElapsedMs(), kShortTimeoutMs + receiveTimeoutMs + kConnectMs);

        client.network->ReplyAlways({});
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        EXPECT_THAT(client.printer.Operations(), ElementsAre("GetCapability", "GetStatus"));
    }
}

// What a printer that stops short gives on the network road, and how soon: one receive time-out after it stopped. On
// real sockets the call must end before the time-out that was not set, 3 s, would have passed since it began.
TEST(Deadlines, EndEachStepOfTheNetworkRoadWithItsOwnResult) {
    constexpr uint32_t kConnectionTimeoutSeconds = 1;
    const std::string capability = CapabilityOfSize(1000);
    const struct {
        const char* method;
        size_t stopAt;  // Of the reply, head and all.
        SCResultCode result;
    } cases[] = {
        {"POST", 0, SC_ERR_TRANSPORT},  // The reply to the command does not begin.
        {"GET", 0, SC_ERR_TRANSPORT},   // Nor does the answer.
        {"GET", 200, SC_ERR_TIMEOUT},   // The answer stops half-way, well before the deadline.
    };
    for (const auto& [method, stopAt, result] : cases) {
        SCOPED_TRACE(testing::Message() << method << " " << stopAt);
        Client client(Road::Network);
        ASSERT_EQ(SCSetPUxTimeout(client.handle, SC_TIMEOUT_CONNECTION, kConnectionTimeoutSeconds), SC_OK);
        client.network->ReplyAlways([&](const sim::HttpRequest& request, sim::HttpReply& reply) {
            if (request.method == method) reply.stopAt = stopAt;
        });
        client.printer.AnswerNext(capability);
        const Stopwatch watch(client.clock);
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), Answer{result});
        EXPECT_LT(watch.ElapsedMs(), kNetworkReceiveTimeoutMs);
        client.network->ReplyAlways({});
    }
}

TEST(Deadlines, HoldAgainstALargeAnswerThatIsReadSlowly) {
    Client client(Road::Usb);
    client.KeepUsbTimeOnTheClock();

    // Each read of 4 KiB costs the port library's pause: 2 MiB take some 50 s.
    client.printer.AnswerNext(CapabilityOfSize(2 * 1024 * 1024));
    const ULONGLONG start = client.clock.Skipped();
    EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kQueryTimeoutMs), Answer{SC_ERR_TIMEOUT});
    EXPECT_LE(client.clock.Skipped() - start, kQueryTimeoutMs + kUsbReadTimeoutMs + kUsbPauseBeforeCloseMs);
}

TEST(Deadlines, HoldAgainstAWsdPrinterThatFallsSilentLate) {
    using sim::WsdPrinter;
    // The one attempt is slow with the metadata, until the deadline is near; the printer then keeps the Get of the
    // elements waiting, as it may.
    for (const auto conduct :
         {WsdPrinter::Conduct::Silent, WsdPrinter::Conduct::TricklesHead, WsdPrinter::Conduct::TricklesBody}) {
        SCOPED_TRACE(static_cast<int>(conduct));
        Client client(Road::Wsd);
        client.clock.StopRealTime();
        client.wsd->Behave(conduct, WsdPrinter::Step::Elements);
        client.wsd->AnswerAlways([&](WsdPrinter::Step step, std::string honest) {
            if (step == WsdPrinter::Step::Metadata) client.clock.Advance(kStatusDeadlineMs - 1'000);
            return honest;
        });
        const ULONGLONG start = client.clock.Skipped();
        EXPECT_EQ(client.Status(), Answer{SC_ERR_TIMEOUT});
        EXPECT_EQ(client.clock.Skipped() - start, kStatusDeadlineMs);
    }
}

TEST(Deadlines, LeaveAPortThatTakesALittleAtATimeTheWholeCommand) {
    constexpr uint64_t kWriteFirst = 1;  // The port library would otherwise only read the printer's status.
    Client client(Road::Pu1);
    client.pu1.write = [&, next = client.pu1.write](HANDLE port, const char* bytes, DWORD, DWORD* written,
                                                    DWORD timeoutMs) {
        client.clock.Advance(timeoutMs);  // Each byte at the end of its write's time-out: long past the deadline.
        return next(port, bytes, 1, written, timeoutMs);
    };
    EXPECT_EQ(client.Status(kPrint, kWriteFirst), (Answer{SC_OK, StatusOf("idle")}));
    EXPECT_THAT(client.printer.Operations(), ElementsAre("GetStatus"));
}

TEST(Deadlines, EndTheWriteToAPortThatTakesNothing) {
    constexpr uint64_t kWriteFirst = 1;
    Client client(Road::Pu1);
    DWORD writeTimeoutMs = 0;
    client.pu1.write = [&](HANDLE, const char*, DWORD, DWORD* written, DWORD timeoutMs) {
        client.clock.Advance(writeTimeoutMs = timeoutMs);
        *written = 0;
        return TRUE;
    };
    client.clock.StopRealTime();
    const ULONGLONG start = client.clock.Skipped();
    EXPECT_EQ(client.Status(kPrint, kWriteFirst), Answer{SC_ERR_EXCHANGE});
    EXPECT_EQ(client.clock.Skipped() - start, writeTimeoutMs);
}

// A printer that has nothing to say yet is asked again after a pause, which ends by the deadline and is then the last:
// 50 ms after an empty read of zorzqu1.dll, 1 s after a session's "not ready yet". On a clock that only the library's
// pauses and the printer move.
TEST(Deadlines, CutThePauseBeforeAPrinterThatHasNothingYetIsAskedAgain) {
    constexpr DWORD kLeftMs = 30;  // Of the deadline, once the first read has ended: less than either pause.
    const struct {
        Road road;
        ULONGLONG pauseMs;
    } roads[] = {{Road::Pu1, 50}, {Road::Pu2, 1'000}, {Road::Pu3, 1'000}};
    const struct {
        const char* printer;
        DWORD firstReadMs;
        Answer answer;
        size_t reads;
        bool cut;
    } cases[] = {
        {"answers once asked again", 0, {SC_OK, StatusOf("idle")}, 2, false},
        {"has nothing until the deadline is near", kStatusDeadlineMs - kLeftMs, {SC_ERR_TIMEOUT}, 1, true},
    };
    for (const auto& [road, pauseMs] : roads) {
        for (const auto& [printer, firstReadMs, answer, reads, cut] : cases) {
            SCOPED_TRACE(testing::Message() << sim::InfoOf(road).name << ", " << printer);
            Client client(road);
            client.clock.StopRealTime();
            size_t made = 0;
            ULONGLONG sleptByFirstRead = 0;
            // The first read ends, firstReadMs later, with nothing; the others are honest.
            const auto first = [&] {
                if (made++ != 0) return false;
                client.clock.Advance(firstReadMs);
                sleptByFirstRead = client.clock.Slept();
                return true;
            };
            client.pu1.read = [&, next = client.pu1.read](HANDLE port, char* buffer, DWORD size, DWORD* count,
                                                          DWORD timeoutMs) {
                if (!first()) return next(port, buffer, size, count, timeoutMs);
                *count = 0;
                return TRUE;
            };
            const auto session = [&](sim::SessionLibrary& library) {
                library.read = [&, next = library.read](void* handle, char* buffer, uint32_t* size, uint32_t* more) {
                    constexpr int32_t kNoContent = 1;
                    return first() ? kNoContent : next(handle, buffer, size, more);
                };
            };
            session(client.pu2);
            session(client.pu3);

            EXPECT_EQ(client.Status(), answer);
            EXPECT_EQ(made, reads);
            EXPECT_EQ(client.clock.Slept() - sleptByFirstRead, cut ? kLeftMs : pauseMs) << "the pause";
        }
    }
}

// Past the deadline an answer that has begun is read on, however it is paced, until one receive time-out has passed,
// and no read begins after that. The scripted libraries cannot be told to cut a read short: each ends on its own.
TEST(Deadlines, ReadOnAnAnswerPastThemUntilOneReceiveTimeoutHasPassed) {
    const std::string status = StatusOf("idle");
    const size_t thirds = status.size() / 3 + 1;
    const struct {
        const char* printer;
        size_t pieceSize;
        DWORD firstReadMs;
        DWORD nextReadsMs;
        Answer answer;
        size_t reads;
    } cases[] = {
        {"late but quick", 30, kStatusDeadlineMs - 100, 100, {SC_OK, status}, (status.size() - 1) / 30 + 1},
        // Each piece keeps it waiting for more than half a receive time-out, and the last comes within one.
        {"late and slow", thirds, kStatusDeadlineMs - 500, 1'600, {SC_OK, status}, 3},
        // Its last read is the first to end a whole time-out past them.
        {"too slow", 30, 2'000, 2'000, {SC_ERR_TIMEOUT}, (kStatusDeadlineMs + kNetworkReceiveTimeoutMs) / 2'000},
    };
    for (const Road road : {Road::Pu2, Road::Pu3}) {
        for (const auto& [printer, pieceSize, firstReadMs, nextReadsMs, answer, reads] : cases) {
            SCOPED_TRACE(testing::Message() << sim::InfoOf(road).name << ", " << printer);
            Client client(road);
            sim::SessionLibrary& library = road == Road::Pu2 ? client.pu2 : client.pu3;
            library.pieceSize = pieceSize;
            size_t made = 0;
            library.read = [&, next = library.read](auto... arguments) {
                client.clock.Advance(made++ == 0 ? firstReadMs : nextReadsMs);
                return next(arguments...);
            };
            EXPECT_EQ(client.Status(), answer);
            EXPECT_EQ(made, reads);
        }
    }
}

// On real sockets: an answer that comes steadily but slowly is taken when it is whole by one receive time-out past the
// deadline, and given up at that moment when it is not, whatever the buffers of the reads and however the bytes are
// split.
TEST(Deadlines, TakeAnAnswerWholeByOneReceiveTimeoutPastThemAndGiveUpThenOnAnyOther) {
    constexpr uint64_t kTimeoutMs = 1'000;
    constexpr size_t kPieceSize = 1'024;  // So that the answers cross the buffers of the reads, 8 and 10 KiB.
    constexpr uint64_t kPaceMs = 250;
    // By which the last piece misses the moment, either way. A call that waited for the whole answer would end only
    // once the last piece had come, so on real sockets the call must end before that.
    constexpr int64_t kMissMs = 500;
    const struct {
        const char* answer;
        int64_t endsMs;  // Its last piece, from the moment one receive time-out past the deadline.
        SCResultCode result;
    } cases[] = {
        {"whole just before", -kMissMs, SC_OK},
        {"whole just after", kMissMs, SC_ERR_TIMEOUT},
    };
    for (const Road road : {Road::Network, Road::Http}) {
        // The answer begins as the deadline starts: on the network road 50 ms after the command, once the printer has
        // replied to it, and on the command manager's road with the command.
        const uint64_t startMs = road == Road::Network ? 50 : 0;
        const uint64_t lastMs = startMs + kTimeoutMs + kNetworkReceiveTimeoutMs;
        for (const auto& [answer, endsMs, result] : cases) {
            SCOPED_TRACE(testing::Message() << sim::InfoOf(road).name << ", " << answer);
            const auto pieces = static_cast<size_t>(
                (static_cast<int64_t>(kTimeoutMs + kNetworkReceiveTimeoutMs) + endsMs) / kPaceMs + 1);
            const std::string capability = CapabilityOfSize(pieces * kPieceSize);
            Client client(road);
            client.network->ReplyAlways([&](const sim::HttpRequest& request, sim::HttpReply& reply) {
                if (request.method != "GET") return;
                reply.pace = milliseconds(kPaceMs);
                reply.paceSize = kPieceSize;
                reply.paceFrom = reply.Bytes().find("\r\n\r\n") + 4;
            });
            client.printer.AnswerNext(capability);
            const Stopwatch watch(client.clock);
            const Answer expected = result == SC_OK ? Answer{SC_OK, capability} : Answer{result};
            EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), expected);
            if (result != SC_OK) {
                EXPECT_GE(watch.ElapsedMs(), lastMs - startMs) << "given up early";
            }
            EXPECT_LT(watch.ElapsedMs(), lastMs + kMissMs);
            client.network->ReplyAlways({});
            EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
        }
    }
}

// The same over USB, where the time is the library's clock alone, so that the bound holds to the millisecond. Reads go
// on past the deadline while pieces come, and the last piece comes after a lull across the bound. Each read brings at
// most 4 KiB and ends with the port library's pause, so a last piece that is large must come early enough to be read.
TEST(Deadlines, OverUsbTakeAnAnswerWholeByOneReadTimeOutPastThemAndGiveUpThenOnAnyOther) {
    constexpr uint64_t kTimeoutMs = 1'000;
    constexpr uint64_t kBoundMs = kTimeoutMs + kUsbReadTimeoutMs;  // From the command, with which the deadline starts.
    // The pieces before the last go on past the deadline, each a read of its own after the pause of the one before.
    constexpr size_t kPieceSize = 1'024;
    constexpr size_t kPieces = 7;
    constexpr uint64_t kPaceMs = 250;
    constexpr size_t kFourReads = 4 * 4'096;
    const struct {
        const char* answer;
        uint64_t lastAtMs;
        size_t lastSize;
        SCResultCode result;
    } cases[] = {
        {"whole just before", kBoundMs - 1, kPieceSize, SC_OK},
        {"whole just after", kBoundMs + 1, kPieceSize, SC_ERR_TIMEOUT},
        {"held whole in time for its reads", kBoundMs - 4 * kUsbPauseBeforeCloseMs - 1, kFourReads, SC_OK},
        {"held whole in time, but not for its reads", kBoundMs - 3 * kUsbPauseBeforeCloseMs, kFourReads,
         SC_ERR_TIMEOUT},
    };
    for (const auto& [answer, lastAtMs, lastSize, result] : cases) {
        SCOPED_TRACE(answer);
        const std::string capability = CapabilityOfSize(kPieces * kPieceSize + lastSize);
        Client client(Road::Usb);
        client.KeepUsbTimeOnTheClock();
        client.printer.AnswerAlways([](const sim::Command&, std::string) { return std::string(); });
        const ULONGLONG start = client.clock.Skipped();
        for (size_t piece = 0; piece < kPieces; ++piece) {
            client.usb->SendAt(start + piece * kPaceMs, capability.substr(piece * kPieceSize, kPieceSize));
        }
        client.usb->SendAt(start + lastAtMs, capability.substr(kPieces * kPieceSize));

        const Answer expected = result == SC_OK ? Answer{SC_OK, capability} : Answer{result};
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kTimeoutMs), expected);
        const ULONGLONG elapsed = client.clock.Skipped() - start;
        EXPECT_GE(elapsed, std::min(lastAtMs, kBoundMs));
        EXPECT_LE(elapsed, kBoundMs + kUsbPauseBeforeCloseMs);
    }
}

// However late the read that brings it ends, a whole response is the command's answer.
TEST(Deadlines, TakeAWholeResponseThatCameLate) {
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
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")}));
    }
    {
        // The USB printer has its answer ready only once the deadline has passed.
        Client client(Road::Usb);
        client.printer.AnswerAlways([&](const sim::Command&, std::string honest) {
            client.clock.Advance(kStatusDeadlineMs);
            return honest;
        });
        EXPECT_EQ(client.Status(), (Answer{SC_OK, StatusOf("idle")})) << "usb";
    }

    // On real sockets: the answer to a query with a short time-out is complete a little after it, and well within
    // the 3 s that the answer may take.
    constexpr uint64_t kShortTimeoutMs = 1'000;
    constexpr DWORD kAnswerAfterMs = kShortTimeoutMs + 400;
    const std::string capability = sim::Response("GetCapability", "print");
    for (const Road road : {Road::Http, Road::Network}) {
        SCOPED_TRACE(sim::InfoOf(road).name);
        Client client(road);
        client.network->ReplyAlways([](const sim::HttpRequest& request, sim::HttpReply&) {
            if (request.method == "GET") sim::Pause(kAnswerAfterMs);
        });
        client.printer.AnswerNext(capability);
        const Stopwatch watch(client.clock);
        EXPECT_EQ(client.Query(Send_GetCapability, kPrint, kShortTimeoutMs), (Answer{SC_OK, capability}));
        EXPECT_GE(watch.ElapsedMs(), kAnswerAfterMs);
        EXPECT_THAT(client.printer.Operations(), ElementsAre("GetCapability")) << "asked once";
        client.network->ReplyAlways({});
    }
}

}  // namespace
}  // namespace system_test

// Threads, handles and memory: nothing is shared by mistake, and nothing is left behind.

#include "tests/netcore/session.h"

#include <process.h>

#include "base/module.h"
#include "sim/heap_watch.h"
#include "sim/program_folder.h"
#include "sim/spooler.h"

namespace zorsc::netcore {
namespace {

using Threads = NetworkTest;

TEST_F(Threads, OpenUseAndCloseHandlesAtOnce) {
    printer.AnswerAlways([](const sim::Command& command, auto) { return "re: " + command.bytes; });
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([thread] {
            for (int round = 0; round < 40; ++round) {
                const std::string command = std::to_string(thread * 1000 + round);
                Session session;
                ASSERT_EQ(session.Write(command), 0);
                ASSERT_EQ(session.ReadAll(), "re: " + command);
            }
        });
    }
}

// The built library, so that the hooks see its calls and none of this program's.
class PortUtilityLibrary : public testing::Test {
protected:
    template <typename Function>
    Function* Take(const char* name) {
        Function* function = nullptr;
        EXPECT_TRUE(BindEntryPoint(library.get(), name, function)) << name;
        return function;
    }
#define CALL(function) Take<decltype(function)>(#function)

    PortUtilityLibrary() {
        spooler.Add({.name = L"Office", .port = L"IP_1"});
        spooler.AddPort(sim::TcpIpPort(L"IP_1", L"192.0.2.7"));
        printer.AnswerAlways([](const sim::Command& command, auto) { return command.bytes; });
        network.ReplyAlways([](auto&, sim::HttpReply& reply) { reply.chunkSize = 100; });
    }

    // Fails the test when a call reports success for a wrong answer.
    bool Exchange() {
        const ZORPU2_HANDLE handle = CALL(pu2Open)();
        if (!handle) return false;
        const std::string command(300, 'c');
        bool succeeded = CALL(pu2SetIF)(handle, 1) == 0 && CALL(pu2SetIP)(handle, L"192.0.2.200") == 0 &&
                         CALL(pu2SetPrinterName)(handle, L"Office") == 0 &&
                         CALL(pu2SetUrl)(handle, kCommandPath) == 0 && CALL(pu2SetTimeout)(handle, 1, 5) == 0 &&
                         CALL(pu2Write)(handle, command.data(), 200, 1) == 0 &&
                         CALL(pu2Write)(handle, command.data(), 100, 0) == 0;
        std::string answer;
        for (uint32_t more = 1; succeeded && more;) {
            char buffer[128];
            uint32_t size = sizeof buffer;
            succeeded = CALL(pu2Read)(handle, buffer, &size, &more) == 0;
            answer.append(buffer, size);
        }
        EXPECT_TRUE(!succeeded || answer == command);
        EXPECT_EQ(CALL(pu2Close)(handle), 0);
        return succeeded;
    }

    const UniqueModule library{LoadLibraryW(sim::ShippedPu2Path().c_str())};
    sim::Printer printer;
    sim::Spooler spooler;
    sim::NetworkPrinter network{printer};
};

TEST_F(PortUtilityLibrary, SurvivesEachAllocationFailing) {
    ASSERT_TRUE(Exchange());
    for (size_t skip = 0;; ++skip) {
        sim::HeapWatch heap;
        heap.FailAfter(skip);
        const bool succeeded = Exchange();
        ASSERT_EQ(heap.LiveBlocks(), 0u) << skip;
        ASSERT_EQ(succeeded, !heap.HasFailed()) << skip;
        if (succeeded) break;
    }
    EXPECT_TRUE(network.AwaitIdle());
    EXPECT_EQ(spooler.OpenHandles(), 0u);
}

TEST_F(PortUtilityLibrary, LeavesNothingBehindWhateverThePlatformRefuses) {
    std::atomic<int> held = 0;
    std::atomic<int> untilRefusal = 0;
    const auto acquire = [&](auto failure, int count) {
        return [&, failure, count](auto next, auto... arguments) -> decltype(next(arguments...)) {
            if (untilRefusal-- == 0) return failure;
            held += count;
            return next(arguments...);
        };
    };
    const auto release = [&](auto next, auto... arguments) { return --held, next(arguments...); };
    const sim::Hooks hooks = {
        SIM_WRAP(CreateEventW, acquire(nullptr, 1)),
        SIM_WRAP(_beginthreadex, acquire(0, 1)),
        SIM_WRAP(ResumeThread, acquire(MAXDWORD, 0)),
        SIM_WRAP(CloseHandle,
                 [&](auto next, HANDLE handle) {
                     EXPECT_TRUE(!GetThreadId(handle) || WaitForSingleObject(handle, 0) == WAIT_OBJECT_0);
                     return release(next, handle);
                 }),
        SIM_WRAP(WSAStartup, acquire(WSASYSNOTREADY, 1)),
        SIM_WRAP(WSACleanup, release),
        SIM_WRAP(WSASocketW, acquire(INVALID_SOCKET, 1)),
        SIM_WRAP(closesocket, release),
        SIM_WRAP(WSACreateEvent, acquire(nullptr, 1)),
        SIM_WRAP(WSACloseEvent, release),
    };
    for (int skip = 0;; ++skip) {
        untilRefusal = skip;
        const bool succeeded = Exchange();
        ASSERT_EQ(held, 0) << skip;
        ASSERT_EQ(succeeded, untilRefusal >= 0) << skip;
        if (succeeded) break;
    }
}

TEST_F(PortUtilityLibrary, TakesLittleMemoryForALargeResponseAndALargeBuffer) {
    std::string buffer(size_t{32} << 20, 0);
    network.ReplyNext([](auto&, sim::HttpReply& reply) { reply = {.body = std::string(size_t{8} << 20, 'r')}; });
    const sim::HeapWatch heap;
    const ZORPU2_HANDLE handle = CALL(pu2Open)();
    CALL(pu2SetIF)(handle, 1);
    CALL(pu2SetIP)(handle, L"192.0.2.7");
    size_t total = 0;
    for (uint32_t more = 1; more;) {
        auto size = static_cast<uint32_t>(buffer.size());
        ASSERT_EQ(CALL(pu2Read)(handle, buffer.data(), &size, &more), 0);
        total += size;
    }
    CALL(pu2Close)(handle);
    EXPECT_EQ(total, size_t{8} << 20);
    EXPECT_LT(heap.PeakBytes(), size_t{1} << 20);
}

}  // namespace
}  // namespace zorsc::netcore

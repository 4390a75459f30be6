// Times Send_GetStatus through the built DLL, against the simulated printer on a loopback socket.

#include <cstdlib>

#include "base/printer.h"
#include "bench/rivals.h"
#include "bench/turns.h"
#include "sim/clock.h"
#include "sim/heap_watch.h"
#include "sim/world/world.h"
#include "zorsc.h"

namespace {

constexpr size_t kMiB = size_t{1024} * 1024;

void Require(bool holds) {
    if (holds) return;
    std::fputs("A side did not get the printer's status.\n", stderr);
    std::exit(EXIT_FAILURE);
}

// An open handle on a simulated computer.
class Client : public sim::World {
public:
    explicit Client(sim::Road road) : World(road) {
        Require(SCInitialize(m_printer.get(), nullptr, &m_handle) == SC_OK);
        Require(SCOpen_mnt(m_handle, SC_MODE_PREFER_MANAGER) == SC_OK);
    }
    ~Client() { SCTerminate(m_handle); }

    void GetStatus(const std::string& expected) {
        OdraStatusBlock status = {};
        Require(Send_GetStatus(m_handle, SC_SERVICE_PRINT, 0, &status) == SC_OK && status.length == expected.size());
        SCReleaseMem(status.document);
    }

private:
    zorsc::UniquePrinter m_printer = zorsc::OpenPrinterByName(queue.name.c_str());
    SCHandle m_handle = nullptr;
};

void TimeOneExchange() {
    constexpr int kTurns = 41;
    constexpr int kRepeats = 10;
    constexpr double kReachAgainstBareSockets = 1.25;
    constexpr double kReachAgainstWinHttp = 1;

    Client client(sim::Road::Http);
    const std::string status = client.printer.ReportStatus();
    client.GetStatus(status);
    const std::string command = client.printer.Received().front().bytes;
    client.network->StopRecording();

    const auto against = [&](auto exchange) {
        return bench::Ratio(
            kTurns, kRepeats, [&] { client.GetStatus(status); },
            [&] { Require(exchange(client.network->HttpPort(), command) == status); });
    };
    const char* work = "Send_GetStatus over HTTP";
    bench::Report(work, "bare sockets", against(bench::ExchangeOnBareSockets), kReachAgainstBareSockets);
    bench::Report(work, "WinHTTP", against(bench::ExchangeThroughWinHttp), kReachAgainstWinHttp);
}

void TimeLargeResponses(sim::Road road, const char* work) {
    constexpr int kTurns = 9;
    constexpr size_t kLargeSize = 8 * kMiB;
    constexpr double kReachInTime = 10;
    constexpr double kReachInMemory = 6;

    Client client(road);
    client.network->StopRecording();
    const sim::Clock clock;  // The fixed pause after a write would flatter the ratio.

    const auto fetch = [&](size_t size) {
        return [&client, status = sim::Response("GetStatus", "print", "OK", std::string(size, 'x'))] {
            client.printer.AnswerNext(status);
            client.GetStatus(status);
        };
    };
    bench::Report(work, "the time of 1 MiB", bench::Ratio(kTurns, 1, fetch(kLargeSize), fetch(kMiB)), kReachInTime);

    const sim::HeapWatch heap;
    fetch(kLargeSize)();
    bench::Report(work, "its size in memory", static_cast<double>(heap.PeakBytes()) / kLargeSize, kReachInMemory);
}

}  // namespace

int main() {
    TimeOneExchange();
    TimeLargeResponses(sim::Road::Http, "An 8 MiB response on the HTTP road");
    TimeLargeResponses(sim::Road::Network, "An 8 MiB response on the pu2 road");
}

// Long runs through the built DLL, and what they leave behind in the process.
// usage: endurance EXCHANGES LOADS      (the full round is 2000 200)

#include <chrono>
#include <cstdio>
#include <latch>
#include <thread>

#include "base/printer.h"
#include "sim/footprint.h"
#include "sim/world/world.h"
#include "zorsc.h"

namespace {

using std::chrono::steady_clock;

constexpr int kThreads = 4;
constexpr std::chrono::seconds kStall{3};

std::atomic<bool> g_failed = false;

void Require(bool holds, const char* what) {
    if (!holds && !g_failed.exchange(true)) std::printf("FAILED: %s\n", what);
}

class Library {
public:
    // Each exchange must give the printer's status, and must not stall.
    void Use(sim::World& world, int exchanges) const {
#define CALL(function) Take<decltype(function)>(#function)
        const std::string expected = world.printer.ReportStatus();
        const zorsc::UniquePrinter printer = zorsc::OpenPrinterByName(world.queue.name.c_str());
        SCHandle handle = nullptr;
        Require(CALL(SCInitialize)(printer.get(), nullptr, &handle) == SC_OK, "SCInitialize");
        Require(CALL(SCOpen_mnt)(handle, SC_MODE_PREFER_MANAGER) == SC_OK, "SCOpen_mnt");
        for (int exchange = 0; exchange < exchanges && !g_failed; ++exchange) {
            OdraStatusBlock status = {};
            const auto start = steady_clock::now();
            Require(CALL(Send_GetStatus)(handle, SC_SERVICE_PRINT, 0, &status) == SC_OK, "Send_GetStatus");
            Require(steady_clock::now() - start < kStall, "an exchange has stalled");
            Require(std::string_view(status.document, status.length) == expected, "the document is wrong");
            CALL(SCReleaseMem)(status.document);
        }
        Require(CALL(SCClose)(handle) == SC_OK, "SCClose");
        CALL(SCTerminate)(handle);
#undef CALL
    }

private:
    template <typename Function>
    Function* Take(const char* name) const {
        Function* function = nullptr;
        zorsc::BindEntryPoint(m_module.get(), name, function);
        return function;
    }

    zorsc::UniqueModule m_module{LoadLibraryW(L"ZORSC.DLL")};
};

void ExchangeOnManyThreads(const Library& library, int exchanges) {
    sim::World world(sim::Road::Http);
    world.network->StopRecording();
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) threads.emplace_back([&] { library.Use(world, exchanges); });
}

void LoadUseAndUnload(int loads) {
    for (int load = 0; load < loads && !g_failed; ++load) {
        {
            const Library library;
            sim::World world(sim::Road::Http);
            library.Use(world, 1);
        }
        Require(!GetModuleHandleW(L"ZORSC.DLL"), "the DLL stays loaded");
    }
}

// The threading runtime keeps the 480-byte record of each thread that has ended for the next one, and frees none
// before the process ends: it holds as many as were ever alive at once. The simulated printer adds a thread whenever a
// connection finds the others busy, so how many it has depends on the scheduler. A lock that the runtime takes as a
// thread ends makes its event when two threads first end together, and keeps it. Once more threads than any round
// has have been alive and ended together, before anything is measured, no round adds to either.
void FillThreadRuntime() {
    constexpr int kMostAliveAtOnce = 64;

    std::latch allAlive(kMostAliveAtOnce);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kMostAliveAtOnce; ++thread) threads.emplace_back([&] { allAlive.arrive_and_wait(); });
}

// What the work adds to the process, once a first round has had its one-time costs.
template <typename Work>
sim::Footprint GrowthOver(int count, Work work) {
    constexpr int kFirstRound = 10;

    work(kFirstRound);
    const sim::Footprint before = sim::Footprint::Now();
    work(count);
    const sim::Footprint after = sim::Footprint::OnceSettledTo(before);
    return {after.threads - before.threads, after.handles - before.handles, after.heapBytes - before.heapBytes};
}

}  // namespace

int main(int argc, char** argv) {
    const int exchanges = argc == 3 ? std::atoi(argv[1]) : 0;
    const int loads = argc == 3 ? std::atoi(argv[2]) : 0;
    if (exchanges <= 0 || loads <= 0) {
        std::puts("usage: endurance EXCHANGES LOADS");
        return 2;
    }

    FillThreadRuntime();

    // The scripted port libraries stay loaded, so that what their runtime leaves behind is not counted.
    sim::Printer idle;
    const sim::Pu1Library pu1(idle);
    const sim::SessionLibrary pu2(L"zorzqu2.dll", idle);
    const sim::SessionLibrary pu3(L"zorzqu3.dll", idle);

    {
        const Library library;
        const sim::Footprint grown = GrowthOver(exchanges, [&](int count) { ExchangeOnManyThreads(library, count); });
        std::printf("%d exchanges on each of %d threads have left %td threads, %td handles and %td bytes.\n", exchanges,
                    kThreads, grown.threads, grown.handles, grown.heapBytes);
        Require(grown.threads <= 0 && grown.handles <= 0 && grown.heapBytes <= 0, "the exchanges leak");
    }
    if (g_failed) return 1;

    // Nothing throws here. Once something has, the C++ runtime keeps four handles and some 1.5 KB at that unload.
    const sim::Footprint grown = GrowthOver(loads, LoadUseAndUnload);
    std::printf("%d loads have left %td threads, and %.1f handles and %td bytes each.\n", loads, grown.threads,
                static_cast<double>(grown.handles) / loads, grown.heapBytes / loads);
    Require(grown.threads <= 0, "a thread has outlived the DLL");
    Require(grown.handles < loads && grown.heapBytes < loads, "the loads leak");
    return g_failed ? 1 : 0;
}

// Feeds mutated documents to those readers of device data that need Windows. scripts/fuzz runs it.

#include <windows.h>

#include <fstream>
#include <iterator>

#include "fuzz/readers/findings.h"
#include "fuzz/readers/guarded_heap.h"
#include "fuzz/readers/mutator.h"
#include "fuzz/require.h"

namespace fuzz {
namespace {

constexpr int kDecimal = 10;
constexpr uint64_t kMsPerSecond = 1000;

// The names are literals and so end with a NUL, which passing their data() as a C string relies
// on.
constexpr struct NamedTarget {
    std::string_view name;
    Target (*make)();
} kTargets[] = {
    {"response", ResponseTarget}, {"classifier", ClassifierTarget}, {"http", HttpTarget},
    {"bidi", BidiTarget},         {"wsprint", WsPrintTarget},
};

int Usage() {
    std::fputs("usage: fuzz_readers TARGET runs|seconds COUNT SEED\n       fuzz_readers TARGET replay FILE\ntargets:",
               stderr);
    for (const NamedTarget& target : kTargets) std::fprintf(stderr, " %s", target.name.data());
    std::fputs("\n", stderr);
    return EXIT_FAILURE;
}

// Gives whether the target accepted the input. The copy is made before the blocks are counted and
// outlives both counts, so it does not look like a leak.
bool Run(const Target& target, std::string_view input) {
    AnnounceRun(input);
    const GuardedCopy copy(input);
    const size_t before = LiveBlocks();
    const bool accepted = target.check(copy.View());

    // What is made on first use is not made again; a leak is.
    if (const size_t after = LiveBlocks(); after > before) {
        // With 10 blocks before and 12 after, the same input runs again: 12 once more means that
        // the two are kept for reuse, 13 means that each run loses one.
        target.check(copy.View());
        Require(LiveBlocks() <= after, "every block is freed");
    }
    return accepted;
}

// Accepted and refused inputs both succeed here; a finding ends the process before the line is
// printed. A file that cannot be opened gives the usage.
int Replay(const Target& target, const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Usage();
    const std::string input(std::istreambuf_iterator<char>(file), {});
    std::printf("No finding; the input is %s\n", Run(target, input) ? "accepted" : "refused");
    return EXIT_SUCCESS;
}

int Fuzz(const Target& target, bool timed, uint64_t count, uint32_t seed) {
    const uint64_t start = GetTickCount64();
    const auto seconds = [&] { return (GetTickCount64() - start) / kMsPerSecond; };

    Mutator mutator(target, seed);
    uint64_t runs = 0;
    uint64_t accepted = 0;
    // The limit counts seconds or runs. The clock is read between runs only, so the last run may
    // end after the time is up.
    for (; (timed ? seconds() : runs) < count; ++runs) {
        const std::string input = mutator.Next();
        if (!Run(target, input)) continue;
        ++accepted;
        mutator.Keep(input);
    }
    std::printf("Done %llu runs in %llu second(s), seed %u, %llu accepted\n", runs, seconds(), seed, accepted);

    // A target whose every input is turned away at the door proves nothing.
    return accepted != 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Main(const std::vector<std::string>& arguments) {
    // The file of a replay stands where the count of a fuzzing run does, at index 2, so a replay
    // has three arguments and a fuzzing run four.
    enum Argument { kName, kMode, kCount, kFile = kCount, kSeed };

    // The size is compared first, so that the mode is not read from a list too short to have one.
    const bool replays = arguments.size() == kFile + 1 && arguments[kMode] == "replay";
    const bool fuzzes = arguments.size() == kSeed + 1 && (arguments[kMode] == "runs" || arguments[kMode] == "seconds");
    if (!replays && !fuzzes) return Usage();
    const NamedTarget* named = std::ranges::find(kTargets, arguments[kName], &NamedTarget::name);
    if (named == std::end(kTargets)) return Usage();

    // Text that is no number gives 0. A count of 0 makes no runs, accepts nothing and so ends in
    // failure.
    const auto number = [&](Argument which) { return std::strtoul(arguments[which].c_str(), nullptr, kDecimal); };
    // Comes before the target is made, so that a block which the making takes from these
    // allocators bears the mark that the guarded Free asks for.
    const sim::Hooks allocators = GuardSystemAllocators();
    const Target target = named->make();
    WatchForFindings(named->name.data(), fuzzes ? number(kSeed) : 0);
    if (replays) return Replay(target, arguments[kFile].c_str());
    return Fuzz(target, arguments[kMode] == "seconds", number(kCount), number(kSeed));
}

}  // namespace
}  // namespace fuzz

int main(int count, char** arguments) {
    // Leaves out the program's own name, so that index 0 is the target.
    return fuzz::Main({arguments + 1, arguments + count});
}

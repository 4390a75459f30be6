#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

template <typename Work>
double SecondsFor(int repeats, Work& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// How many times as long ours takes as theirs. The sides take turns and the median turn counts, so that whatever else
// the machine is doing falls on both.
template <typename Ours, typename Theirs>
double Ratio(int turns, int repeats, Ours ours, Theirs theirs) {
    std::vector<double> ratios;
    for (int turn = 0; turn < turns; ++turn) {
        const double ourSeconds = SecondsFor(repeats, ours);
        ratios.push_back(ourSeconds / SecondsFor(repeats, theirs));
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

inline void Report(const char* work, const char* against, double ratio, double reach) {
    std::printf("%s: %.2f times %s (reach: %.2f%s)\n", work, ratio, against, reach, ratio <= reach ? "" : ", missed");
}

}  // namespace bench

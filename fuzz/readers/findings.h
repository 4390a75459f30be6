#pragma once

#include <cstdint>
#include <string_view>

namespace fuzz {

// From now on a broken requirement, an uncaught exception, a crash or a hang ends the program with a report. That names
// the target, the seed and the run, shows the input, and saves it as TARGET-finding in the current folder.
void WatchForFindings(const char* target, uint32_t seed);

// The input must stay until the next one is announced.
void AnnounceRun(std::string_view input);

}  // namespace fuzz

#pragma once

#include <string>
#include <vector>

#include "fuzz/readers/random.h"
#include "fuzz/readers/target.h"

namespace fuzz {

// Makes a target's inputs: first its seeds as they are, then mutations of them and of inputs that were accepted.
class Mutator {
public:
    Mutator(const Target& target, uint32_t seed) : m_target(target), m_random(seed) {}

    std::string Next();

    // Nothing measures coverage here; building on what the library accepted is what leads away from the seeds.
    void Keep(const std::string& accepted);

private:
    const std::string& Parent();
    void Mutate(std::string& input);

    const Target& m_target;
    Random m_random;
    size_t m_seedsGiven = 0;
    std::vector<std::string> m_kept;
};

}  // namespace fuzz

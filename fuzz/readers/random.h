#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string_view>

namespace fuzz {

class Random {
public:
    explicit Random(uint32_t seed) : m_engine(seed) {}

    // For the choices that a target makes: the same input gives the same ones.
    explicit Random(std::string_view input) : Random(static_cast<uint32_t>(std::hash<std::string_view>()(input))) {}

    size_t Below(size_t limit) { return m_engine() % limit; }
    size_t UpTo(size_t most) { return Below(most + 1); }
    bool OneIn(size_t count) { return Below(count) == 0; }

    // From 1 to `most`, each order of magnitude about as often as the next.
    size_t Length(size_t most) { return 1 + Below(std::max<size_t>(most >> Below(std::bit_width(most | 1)), 1)); }

    auto& Among(auto& choices) { return choices[Below(std::size(choices))]; }

private:
    std::mt19937 m_engine;
};

}  // namespace fuzz

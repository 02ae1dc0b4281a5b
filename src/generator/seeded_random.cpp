/*
 * Steps a 64-bit state by a fixed amount and scrambles it into each number. Every draw moves the
 * state, so adding or reordering draws changes all that follow from the same seed.
 */
#include "generator/seeded_random.h"

#include <limits>
#include <numeric>

namespace generator {

namespace {

constexpr std::uint64_t GOLDEN_GAMMA = 0x9e3779b97f4a7c15ull;

std::uint64_t finalize(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint64_t SeededRandom::next() {
    state_ += GOLDEN_GAMMA;
    return finalize(state_);
}

std::uint64_t SeededRandom::below(std::uint64_t bound) {
    // Numbers from the top, incomplete stretch of the range are drawn again, so none is favoured.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    // The limit is a multiple of the bound. For 10 the maximum ends in 5, so its last six values
    // are redrawn.
    std::uint64_t value = next();
    while (value >= limit) {
        value = next();
    }
    return value % bound;
}

std::size_t SeededRandom::pick(const std::vector<std::uint64_t>& weights) {
    std::uint64_t roll = below(std::accumulate(weights.begin(), weights.end(), std::uint64_t{0}));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {2, 3}, a roll of 3 fails here, drops to 1 and picks index 1. A weight of 0
        // is never picked.
        if (roll < weights[i]) {
            return i;
        }
        roll -= weights[i];
    }
    return weights.size() - 1;
}

std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    return finalize(finalize(finalize(a + GOLDEN_GAMMA) ^ b) + c * GOLDEN_GAMMA);
}

}  // namespace generator

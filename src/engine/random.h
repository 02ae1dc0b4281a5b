#pragma once
// Seedable uniform random numbers.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 0x5eed5u) : generator_(seed) {}

    void seed(std::uint32_t seed) { generator_.seed(seed); }
    // A uniformly distributed number in the closed range [low, high] (either order).
    float range(float low, float high);

private:
    std::mt19937 generator_;
};

}  // namespace engine

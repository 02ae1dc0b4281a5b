#pragma once
// Random numbers of our own fixed definition (SplitMix64), so that a seed gives the same numbers on
// every platform and standard library: the standard distributions are free to differ between them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace generator {

class SeededRandom final {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // A whole number in [0, bound), every one equally likely; bound must be above 0.
    std::uint64_t below(std::uint64_t bound);
    // An index into a container of `size` elements, every one equally likely; size must be above 0.
    std::size_t index(std::size_t size) { return static_cast<std::size_t>(below(size)); }
    // True `numerator` times in `denominator`.
    bool chance(std::uint64_t numerator, std::uint64_t denominator) { return below(denominator) < numerator; }
    // An index into `weights`, each as likely as its weight; the weights must not all be 0.
    std::size_t pick(const std::vector<std::uint64_t>& weights);

private:
    std::uint64_t state_;
};

// One number from several, well mixed: the seed of one candidate board of one request.
std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b, std::uint64_t c);

}  // namespace generator

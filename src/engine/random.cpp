#include "engine/random.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

float Random::range(float low, float high) {
    if (high < low) {
        std::swap(low, high);
    }
    if (low == high) {
        return low;
    }
    // uniform_real_distribution is half-open; widening by one ulp lets `high` itself be drawn.
    std::uniform_real_distribution<float> distribution(low, std::nextafter(high, std::numeric_limits<float>::max()));
    const float value = distribution(generator_);
    return value > high ? high : value;
}

}  // namespace engine

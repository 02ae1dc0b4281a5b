/*
 * Checks the density factor worked out from a display's reported dots per inch and from its pixel
 * size against its window size. The expected values put density 1 at 160 dots and take the larger
 * of the two measures, held between 1 and 4. Each table row runs as a test of its own.
 */
#include "frontend/display_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct DensityCase {
    std::string name;
    std::optional<float> dpi;
    glm::vec2 window;
    glm::vec2 pixels;
    float density;
};

class DisplayDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DisplayDensity, IsTheDenserOfTheReportedDotsAndThePixelRatioFromOneToFour) {
    EXPECT_FLOAT_EQ(frontend::displayDensityFor(GetParam().dpi, GetParam().window, GetParam().pixels),
                    GetParam().density);
}

constexpr glm::vec2 PHONE{1080.0f, 2400.0f};
constexpr glm::vec2 DESKTOP{1280.0f, 720.0f};

// 400 dots give 400 / 160 = 2.5, and 5000 give 31.25, cut to 4. A desktop's 96 dots give only 0.6,
// so a pixel ratio of 2 wins. A minimised window has no ratio to take, which leaves 220 / 160 =
// 1.375.
INSTANTIATE_TEST_SUITE_P(
    Displays, DisplayDensity,
    ::testing::Values(DensityCase{"desktopMonitor", 96.0f, DESKTOP, DESKTOP, 1.0f},
                      DensityCase{"baselinePhone", 160.0f, PHONE, PHONE, 1.0f},
                      DensityCase{"densePhone", 400.0f, PHONE, PHONE, 2.5f},
                      DensityCase{"scaledDesktopReportingLogicalDots", 96.0f, DESKTOP, DESKTOP * 2.0f, 2.0f},
                      DensityCase{"noDotsReported", std::nullopt, DESKTOP, DESKTOP, 1.0f},
                      DensityCase{"noDotsButAScaledWindow", std::nullopt, DESKTOP, DESKTOP * 1.5f, 1.5f},
                      DensityCase{"nonsenseDots", std::numeric_limits<float>::infinity(), DESKTOP, DESKTOP, 1.0f},
                      DensityCase{"negativeDots", -30.0f, DESKTOP, DESKTOP, 1.0f},
                      DensityCase{"absurdlyDense", 5000.0f, PHONE, PHONE, 4.0f},
                      DensityCase{"minimised", 220.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, 1.375f}),
    [](const auto& row) { return row.param.name; });

}  // namespace

/*
 * Checks the interface scale computed for a window's pixel size against a lower and an upper
 * bound, one named test per screen. Equal bounds pin the scale to one value.
 */
#include "frontend/ui_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScaleCase {
    std::string name;
    glm::vec2 pixels;
    float low;
    float high;
};

class UiScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UiScaleTest, TheInterfaceKeepsAReadableSize) {
    const float scale = frontend::uiScaleFor(GetParam().pixels, frontend::DEFAULT_REFERENCE_SIZE);
    EXPECT_GE(scale, GetParam().low);
    EXPECT_LE(scale, GetParam().high);
}

// 1920x1080 is 1.5 times 1280x720 on both sides and must give 1.5. 16000x9000 is 12.5 times as
// large yet must stop at 4, and an empty window must give 1, not 0.
INSTANTIATE_TEST_SUITE_P(Screens, UiScaleTest,
                         ::testing::Values(ScaleCase{"reference", {1280.0f, 720.0f}, 1.0f, 1.0f},
                                           ScaleCase{"uprightPhone", {480.0f, 800.0f}, 0.6f, 0.7f},
                                           ScaleCase{"fullHd", {1920.0f, 1080.0f}, 1.5f, 1.5f},
                                           ScaleCase{"ultraHd", {3840.0f, 2160.0f}, 3.0f, 3.0f},
                                           ScaleCase{"tiny", {100.0f, 100.0f}, 0.5f, 0.5f},
                                           ScaleCase{"huge", {16000.0f, 9000.0f}, 4.0f, 4.0f},
                                           ScaleCase{"minimised", {0.0f, 0.0f}, 1.0f, 1.0f}),
                         [](const auto& row) { return row.param.name; });

}  // namespace

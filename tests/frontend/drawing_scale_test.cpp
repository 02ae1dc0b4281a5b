/*
 * Tests how the drawing density follows the frame rate, by feeding made-up frame times into a
 * DrawingScale and reading the density back. No clock or window takes part, so a minute of frames
 * runs in an instant. The table plays runs of steady rates one after another on the same scale,
 * each starting from the state the last one left. Separate tests cover pauses in drawing and a
 * change of display.
 */
#include "frontend/drawing_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// `seconds` of frames drawn back to back at `fps`.
void drawAt(frontend::DrawingScale& scale, float fps, float seconds) {
    // Rounded rather than cut off, so that a product falling just short of a whole number doesn't
    // lose a frame.
    const int frames = static_cast<int>(std::lround(fps * seconds));
    for (int i = 0; i < frames; ++i) {
        scale.frameDrawn(1.0f / fps);
    }
}

struct FrameRun {
    float fps;
    float seconds;
};

struct ScaleCase {
    std::string name;
    std::vector<FrameRun> runs;
    float density;
};

class DrawingScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DrawingScaleTest, SettlesWhereTheFramesKeepUp) {
    frontend::DrawingScale scale(3.0f);
    for (const FrameRun& run : GetParam().runs) {
        drawAt(scale, run.fps, run.seconds);
    }
    // The tolerance also covers the table's 2.12, which stands for 3 / sqrt(2) = 2.1213.
    EXPECT_NEAR(scale.density(), GetParam().density, 0.01f);
}

// 3x at 30 fps fills twice the pixels 60 fps allows: one step to 3 / sqrt(2).
INSTANTIATE_TEST_SUITE_P(
    Runs, DrawingScaleTest,
    ::testing::Values(ScaleCase{"SixtyFramesKeepTheDisplaysDensity", {{60.0f, 10.0f}}, 3.0f},
                      ScaleCase{"ASlowSecondStepsDownAtOnce", {{30.0f, 1.0f}}, 3.0f * std::sqrt(0.5f)},
                      ScaleCase{"LessThanASecondIsNotJudged", {{30.0f, 0.9f}}, 3.0f},
                      ScaleCase{"NeverBelowOnePixelPerCssPixel", {{5.0f, 3.0f}}, 1.0f},
                      ScaleCase{"FiftySixFramesNeitherFallNorRise", {{30.0f, 1.0f}, {56.0f, 20.0f}}, 2.12f},
                      ScaleCase{"SteadyFramesRiseATenthEveryFourSeconds",
                                {{30.0f, 1.0f}, {60.0f, 4.5f}}, 2.12f * 1.1f},
                      ScaleCase{"RisingStopsBelowWhereFramesCameTooSlowly",
                                {{30.0f, 1.0f}, {60.0f, 16.5f}}, 3.0f * 0.97f},
                      ScaleCase{"AndTriesNearerOnlyAfterLongSteadiness",
                                {{30.0f, 1.0f}, {60.0f, 60.0f}}, 3.0f}),
    [](const auto& row) { return row.param.name; });

TEST(DrawingScale, AStillScreenBetweenFramesIsNoSlowRun) {
    frontend::DrawingScale scale(2.0f);
    for (int i = 0; i < 40; ++i) {
        // Two frames a moment apart, then nothing drawn for a while.
        scale.frameDrawn(1.0f / 60.0f);
        scale.frameDrawn(1.0f / 60.0f);
        // Says that the gap was a pause, not a slow frame. The 80 drawn frames add up to 1.33 s,
        // longer than the second after which a slow run is judged.
        scale.frameLeftOut();
    }
    EXPECT_EQ(scale.density(), 2.0f);
}

TEST(DrawingScale, ANewDisplayStartsAgainFromItsOwnDensity) {
    frontend::DrawingScale scale(3.0f);
    drawAt(scale, 20.0f, 2.0f);
    // Makes sure the density has fallen below 2 first; otherwise the check after setDensest
    // couldn't tell a fresh start from a value left over.
    ASSERT_LT(scale.density(), 2.0f);
    scale.setDensest(2.0f);
    EXPECT_EQ(scale.density(), 2.0f);
}

}  // namespace

// A frame asks the GL driver for nothing back: in a browser each question (a piece of state, a
// uniform's place, a status) waits until the GPU has finished all the frame asked of it so far.
// Only the frames that build a program ask (its compile and link statuses, its uniforms).
#include "frontend/run_window.h"

#include "scene/game_scene.h"
#include "support/game_harness.h"
#include "support/window/gl_read_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct ReadBackCase {
    std::string name;
    // Started straight in this level (its card first where it has one); none: the lobby.
    std::optional<std::int32_t> level;
};

class RendererReadBackTest : public ::testing::TestWithParam<ReadBackCase> {};

struct FrameReads {
    frontend::gl::DrawStats stats;
    std::uint64_t reads = 0;
};

TEST_P(RendererReadBackTest, OnlyAFrameThatBuildsAProgramAsksTheDriverAnything) {
    test::GameHarness h;
    if (GetParam().level) {
        h.startLevel(*GetParam().level);
    }
    frontend::WindowOptions options;
    options.width = 320;
    options.height = 480;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.framedObject = scene::PLATFORM_OBJECT;
    options.backdropUntilReady = true;
    // Past the backdrop's frames, the card's and the board's warm-up, into frames that build nothing.
    options.frameLimit = 50;
    std::vector<FrameReads> frames;
    std::uint64_t before = test::glReadBacks();
    options.onFrameDrawn = [&](const frontend::gl::DrawStats& stats, std::uint64_t) {
        const std::uint64_t now = test::glReadBacks();
        frames.push_back({stats, now - before});
        before = now;
    };
    ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);

    ASSERT_EQ(frames.size(), options.frameLimit);
    int building = 0;
    int quiet = 0;
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        if (frames[frame].stats.programsFirstDrawn > 0) {
            // The count sees the renderer's calls: building a program asks for its statuses.
            EXPECT_GT(frames[frame].reads, 0u) << "frame " << frame;
            ++building;
        } else {
            EXPECT_EQ(frames[frame].reads, 0u) << "frame " << frame;
            ++quiet;
        }
    }
    EXPECT_GT(building, 0);
    EXPECT_GT(quiet, 10);
    EXPECT_TRUE(frames.back().stats.wholeScreen);
}

INSTANTIATE_TEST_SUITE_P(Screens, RendererReadBackTest,
                         ::testing::Values(ReadBackCase{"Lobby", std::nullopt},
                                           ReadBackCase{"FirstLevelWithItsCard", 1},
                                           ReadBackCase{"Level40", 40}),
                         [](const auto& row) { return row.param.name; });

}  // namespace

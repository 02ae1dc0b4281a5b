// The solver's frame timing measured with the game's own character and timer cube.
#include "game/measured_timing.h"

#include "check/measure_timing.h"
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

namespace {

game::MeasuredTiming& timing() {
    // Measured from copies of templates whose engine is gone by the time they are used.
    static const auto measured = check::measureGameTiming(STEPFALL_CONTENT_DIR, std::nullopt);
    return *measured;
}

TEST(MeasuredTimingTest, ContentWithoutTheTemplatesIsRefusedWithAReason) {
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    try {
        game::MeasuredTiming none(config, engine::Templates{});
        FAIL() << "a timing without a character template";
    } catch (const std::runtime_error& fault) {
        EXPECT_NE(std::string(fault.what()).find("Prefabs/p"), std::string::npos) << fault.what();
    }
}

TEST(MeasuredTimingTest, ACountdownTakesItsSecondsInFrames) {
    const int one = timing().countdownFrames(1.0f);
    const int two = timing().countdownFrames(2.0f);
    EXPECT_GE(one, 59);
    EXPECT_LE(one, 61);
    EXPECT_EQ(two - one, 60);
    EXPECT_EQ(timing().countdownFrames(1.0f), one) << "asked again, the same";
}

struct Walk {
    const char* name;
    int row;
    int column;
    solver::Direction direction;
};

void PrintTo(const Walk& row, std::ostream* out) { *out << row.name; }

class MeasuredWalkTest : public ::testing::TestWithParam<Walk> {};

// The grid position leaves the cell it starts on once, for the cell it walks to, and stays there
// to the step's last moving frame.
TEST_P(MeasuredWalkTest, NamesTheNextCellFromSomeFrameOnToTheEnd) {
    const Walk& row = GetParam();
    const int moving = timing().stepTime().resolvedAfter;
    ASSERT_GT(moving, 1);
    ASSERT_LT(moving, 64);
    const solver::Timing::StepProfile step = timing().walk(engine::Vec3(0.0f), row.row, row.column, row.direction);
    EXPECT_TRUE(step.landsOnNeighbour);
    const std::uint64_t last = std::uint64_t{1} << moving;
    ASSERT_NE(step.atDestination & last, 0u) << "the step ends on the next cell";
    const int first = std::countr_zero(step.atDestination);
    EXPECT_GT(first, 1) << "not there at once";
    const std::uint64_t run = (last << 1) - (std::uint64_t{1} << first);
    EXPECT_EQ(step.atDestination, run) << "there without a break from frame " << first;
}

INSTANTIATE_TEST_SUITE_P(Directions, MeasuredWalkTest,
                         ::testing::Values(Walk{"Right", 2, 2, solver::Direction::Right},
                                           Walk{"Left", 2, 2, solver::Direction::Left},
                                           Walk{"Forward", 2, 2, solver::Direction::Up},
                                           Walk{"Back", 2, 2, solver::Direction::Down},
                                           Walk{"OffTheTopRow", 0, 0, solver::Direction::Up}),
                         [](const ::testing::TestParamInfo<Walk>& row) { return std::string(row.param.name); });

}  // namespace

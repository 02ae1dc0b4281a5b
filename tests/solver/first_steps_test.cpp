// The first steps of a level: a step that loses at once is not one a player can take, a step that
// wins outright is one, and a step after which the board can no longer be cleared is counted as
// leaving no win.
#include "solver/first_steps.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

namespace {

solver::Timing& timing() { return test::gameTiming(); }

struct Opening {
    const char* name;
    test::Grid rows;
    int taken;
    int lost;
};

void PrintTo(const Opening& row, std::ostream* out) { *out << row.name; }

class FirstStepsTest : public ::testing::TestWithParam<Opening> {};

TEST_P(FirstStepsTest, CountsTheFirstStepsThatLeaveNoWin) {
    const Opening& row = GetParam();
    const test::LevelPack pack({row.rows});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    const solver::FirstSteps steps = solver::firstSteps(model, 100'000);
    EXPECT_EQ(steps.taken, row.taken);
    EXPECT_EQ(steps.lost, row.lost);
    EXPECT_TRUE(steps.decided);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStepsTest,
    ::testing::Values(
        // Right wins at once; the other three walk off the board.
        Opening{"AStepThatWinsOutright", {{"p", "f"}}, 1, 0},
        // Onto the flag with a cube left loses at once, like the steps off the board.
        Opening{"EveryStepLosesAtOnce", {{"p", "f", "o"}}, 0, 0},
        // Up goes round the loop to the flag; right cuts the top row off behind a sunk cube.
        Opening{"OneWayOnAndOneIntoADeadEnd", {{"o", "o", "e"}, {"p", "o", "f"}}, 2, 1},
        // Up or right: either way round, the double cube is crossed twice and the flag comes last.
        Opening{"TwoWaysOnBothStillWinnable", {{"o", "d", "f"}, {"p", "o", "e"}}, 2, 0}),
    [](const ::testing::TestParamInfo<Opening>& row) { return std::string(row.param.name); });

TEST(FirstStepsTest, ASearchThatGivesUpLeavesTheCountUndecided) {
    const test::LevelPack pack({{{"p", "o", "o", "o"}, {"o", "o", "o", "o"}, {"o", "o", "o", "f"}}});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    const solver::FirstSteps steps = solver::firstSteps(model, 2);
    EXPECT_FALSE(steps.decided);
    EXPECT_EQ(steps.lost, 0) << "a search that gave up proves nothing";
}

}  // namespace

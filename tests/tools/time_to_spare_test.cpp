// The time a timer level leaves a player: the longest pause at the worst moment of its solution,
// and the slowest steady pace, both still winning.
#include "check/time_to_spare.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using solver::Direction;
using solver::Move;

Move step(Direction direction) { return {Move::Kind::Step, direction, 0}; }

struct Race {
    const char* name;
    test::Grid rows;
    std::vector<Move> moves;
    std::optional<check::TimeToSpare> expected;
};

void PrintTo(const Race& row, std::ostream* out) { *out << row.name; }

class TimeToSpareTest : public ::testing::TestWithParam<Race> {};

TEST_P(TimeToSpareTest, MeasuresThePauseAndThePaceThatStillWin) {
    const Race& row = GetParam();
    const test::LevelPack pack({row.rows});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, test::gameTiming());
    const std::optional<check::TimeToSpare> measured = check::timeToSpare(model, row.moves);
    ASSERT_EQ(measured.has_value(), row.expected.has_value());
    if (measured) {
        EXPECT_EQ(measured->spareFrames, row.expected->spareFrames);
        EXPECT_EQ(measured->slowestStepFrames, row.expected->slowestStepFrames);
    }
}

// Up onto the timer, then off it: the two-second timer runs out in frame 121, and the step off
// must have begun by frame 100 (a pause of 58 frames before either of the first two steps); once
// off it, a pause costs nothing. At a steady pace the second key comes after two pauses: 29
// frames each, 71 frames a step.
const test::Grid TIMER_CROSSED = {{"tm01*__02", "o", "f"}, {"p", "e", "e"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeToSpareTest,
    ::testing::Values(Race{"NoTimerNoRace", {{"p", "o", "f"}}, {step(Direction::Right), step(Direction::Right)}, std::nullopt},
                      Race{"TheTimerMustBeLeftInTime", TIMER_CROSSED,
                           {step(Direction::Up), step(Direction::Right), step(Direction::Right)},
                           check::TimeToSpare{58, 71}},
                      // Right walks into the empty cell: a play that does not win has no time.
                      Race{"ASolutionThatDoesNotWinHasNoTime", TIMER_CROSSED, {step(Direction::Right)},
                           check::TimeToSpare{0, 42}}),
    [](const ::testing::TestParamInfo<Race>& row) { return std::string(row.param.name); });

}  // namespace

// Proof by replay: the game confirms a win only when it wins in the very frame the checker
// expects, and the scripts written for it replay the same keys.
#include "tools/check_stage.h"

#include "app/script.h"
#include "check/replay.h"

#include <gtest/gtest.h>

namespace {

using solver::Direction;
using solver::Move;

Move step(Direction direction) { return {Move::Kind::Step, direction, 0}; }
Move wait(int frames) { return {Move::Kind::Wait, Direction::Left, frames}; }

// The game's step: the next key 42 frames after a step's key, the step resolved after 41.
constexpr solver::StepTime STEP = {42, 41};

struct Replay {
    const char* name;
    std::vector<Move> moves;
    solver::StepTime step;
    bool confirmed;
    const char* detail;
};

void PrintTo(const Replay& row, std::ostream* out) { *out << row.name; }

class ReplayTest : public ::testing::TestWithParam<Replay> {};

// Level 1 of the player fixture pack: p o o / o o o / o o f. A pack of its own, so the game's
// levels may change without moving the frames expected here.
TEST_P(ReplayTest, ConfirmsOnlyAWinInTheExpectedFrame) {
    const Replay& row = GetParam();
    const check::Replayer replayer(STEPFALL_CONTENT_DIR, test::fixtures("player"), solver::Timing::FRAME_TIME);
    const check::ReplayResult result = replayer.replay(1, row.moves, row.step);
    EXPECT_EQ(result.confirmed, row.confirmed);
    EXPECT_EQ(result.detail, row.detail);
}

const std::vector<Move> WIN = {step(Direction::Right), step(Direction::Right), step(Direction::Down),
                               step(Direction::Left),  step(Direction::Left),  step(Direction::Down),
                               step(Direction::Right), step(Direction::Right)};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayTest,
    ::testing::Values(Replay{"WinningPlay", WIN, STEP, true, "the game won in frame 335"},
                      Replay{"WinningPlayAfterAWait",
                             [] {
                                 std::vector<Move> moves = WIN;
                                 moves.insert(moves.begin() + 3, wait(10));
                                 return moves;
                             }(),
                             STEP, true, "the game won in frame 345"},
                      Replay{"StepOffTheBoard", {step(Direction::Up)}, STEP, false,
                             "the level was lost in frame 41; the checker expected a win in frame 41"},
                      Replay{"FinishReachedTooEarly", {step(Direction::Down), step(Direction::Down), step(Direction::Right),
                                                       step(Direction::Right)},
                             STEP, false, "the level was lost in frame 167; the checker expected a win in frame 167"},
                      Replay{"PlayThatStopsShort", {step(Direction::Right)}, STEP, false,
                             "the game had not won by frame 41"},
                      // A checker that counted the frames of a step wrongly expects the win elsewhere.
                      Replay{"StepsTimedWrongly", WIN, solver::StepTime{43, 42}, false,
                             "the game won in frame 342, not in frame 343 as the checker expected"}),
    [](const ::testing::TestParamInfo<Replay>& row) { return std::string(row.param.name); });

// Level 2 of the flow_intro pack: p f, under an intro card that holds the board until it is
// dismissed. The play presses select once the card takes it, and steps once the board is free.
TEST(ReplayIntroTest, DismissesTheCardWithSelectThenPlays) {
    const check::Replayer replayer(STEPFALL_CONTENT_DIR, test::fixtures("flow_intro"), solver::Timing::FRAME_TIME);
    const check::ReplayResult result = replayer.replay(2, {step(Direction::Right)}, STEP);
    EXPECT_TRUE(result.confirmed) << result.detail;
    const std::vector<app::ScriptEvent>& events = result.plan.events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, app::ScriptKey::Select);
    EXPECT_LT(events[0].frame, result.plan.firstFrame);
    EXPECT_EQ(events[1].key, app::ScriptKey::Right);
    EXPECT_EQ(events[1].frame, result.plan.firstFrame);
    const std::string text = check::scriptText(2, {step(Direction::Right)}, result.plan, solver::Timing::FRAME_TIME,
                                               "--content " + test::fixtures("flow_intro").string() + " --level 2");
    EXPECT_NE(text.find(std::to_string(events[0].frame) + " key select\n"), std::string::npos) << text;
}

TEST(ScriptTextTest, ReplaysTheKeysOfThePlan) {
    const std::vector<Move> moves = {step(Direction::Right), wait(30), step(Direction::Down)};
    const check::ScriptPlan plan = check::planScript(moves, STEP, 61);
    const std::string text = check::scriptText(2, moves, plan, solver::Timing::FRAME_TIME, "--level 2");
    const std::vector<app::ScriptEvent> events = app::parseScript(text, "written");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 61u);
    EXPECT_EQ(events[0].key, app::ScriptKey::Right);
    EXPECT_EQ(events[1].frame, 61u + 42u + 30u);
    EXPECT_EQ(events[1].key, app::ScriptKey::Down);
    EXPECT_EQ(plan.winFrame, 61u + 42u + 30u + 41u);
    EXPECT_NE(text.find("# stepfall --headless --level 2 --script FILE --frames 43\n"), std::string::npos) << text;
    EXPECT_NE(text.find("right wait 0.50 down"), std::string::npos) << text;
}

}  // namespace

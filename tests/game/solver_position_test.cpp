#include "game/solver_position.h"

#include "engine/engine.h"
#include "game/game_script.h"
#include "game/hint_stage.h"
#include "game/measured_timing.h"
#include "solver/step_rules.h"
#include "support/case_name.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using solver::Direction;

// Field by field, so that a fault names what the live board and the solver disagree on.
void expectSameState(const solver::LevelModel& model, const solver::SearchState& live,
                     const solver::SearchState& solved, const std::string& when) {
    for (int cell = 0; cell < model.cellCount; ++cell) {
        EXPECT_EQ(live.standing.test(cell), solved.standing.test(cell)) << when << ": cube standing in cell " << cell;
        EXPECT_EQ(live.damaged.test(cell), solved.damaged.test(cell)) << when << ": double left once in cell " << cell;
    }
    EXPECT_EQ(live.opened, solved.opened) << when << ": open link groups";
    EXPECT_EQ(live.records, solved.records) << when << ": broken destinations";
    for (std::size_t c = 0; c < model.characters.size(); ++c) {
        EXPECT_EQ(live.characters[c].cell, solved.characters[c].cell) << when << ": character " << c << "'s cell";
        EXPECT_EQ(live.characters[c].locked, solved.characters[c].locked) << when << ": character " << c << " locked";
        EXPECT_EQ(live.characters[c].finished, solved.characters[c].finished)
            << when << ": character " << c << " finished";
    }
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        if (solved.standing.test(model.timers[t].cell)) {
            EXPECT_EQ(live.timerLeft[t], solved.timerLeft[t]) << when << ": frames left on timer " << t;
        }
    }
}

struct PositionCase {
    const char* about;
    int level;  // of the board plays' pack
    std::vector<Direction> steps;
};

// The board plays' small boards: a double walked onto, off, onto and off; a bridge opening two
// cubes; a new section opening a cube and a second character; a remover; a transfer and a walk on
// from its destination; two characters, one held on a lock until the other is held on a finish;
// a timer walked over before it runs out.
const std::vector<PositionCase> CASES = {
    {"double", 2, {Direction::Right, Direction::Down, Direction::Up, Direction::Right}},
    {"bridge", 3, {Direction::Right, Direction::Down}},
    {"new section and a hidden character", 4, {Direction::Right, Direction::Right}},
    {"remover", 5, {Direction::Right}},
    {"transfer", 6, {Direction::Right, Direction::Left}},
    {"lock and two characters", 7, {Direction::Right, Direction::Right}},
    {"timer", 8, {Direction::Right, Direction::Right}},
};

class SolverPosition : public ::testing::TestWithParam<PositionCase> {};

// Between steps the live board reads as the state the solver's own steps reach from the level's
// start: at the start, and after every step (the last one before a win).
TEST_P(SolverPosition, MatchesTheSolversStepsFromTheStart) {
    const PositionCase& row = GetParam();
    test::GameHarness h(test::fixtures("board_plays"));
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(row.level));
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    game::MeasuredTiming timing(std::move(config), h.engine().templates());
    const solver::LevelModel model = solver::buildLevelModel(row.level, h.game().board.loadedLevel, timing);
    ASSERT_FALSE(model.beyondSolver.has_value());

    solver::SearchState solved = solver::initialState(model);
    std::optional<solver::SearchState> live = game::solverPosition(model, h.game().board, test::GameHarness::DT);
    ASSERT_TRUE(live.has_value());
    expectSameState(model, *live, solved, "at the start");
    for (std::size_t i = 0; i < row.steps.size(); ++i) {
        solver::SearchState next;
        ASSERT_EQ(solver::applyStep(model, solved, row.steps[i], next), solver::Outcome::Continues);
        solved = next;
        h.key(check::keyOf(row.steps[i]));
        h.framesUntil([&] { return !stage.anyoneMoving(); });
        live = game::solverPosition(model, h.game().board, test::GameHarness::DT);
        ASSERT_TRUE(live.has_value());
        expectSameState(model, *live, solved, "after step " + std::to_string(i + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(BoardPlays, SolverPosition, ::testing::ValuesIn(CASES),
                         [](const auto& row) { return test::caseName(row.param.about); });

TEST(CountdownFramesLeft, CountsTheUpdatesThatTakeTimeOffBeforeTheOneThatRunsOut) {
    struct Row {
        float timeRemain;
        int frames;
    };
    const float dt = 0.25f;
    for (const Row& row : {Row{1.0f, 4}, Row{0.9f, 4}, Row{0.25f, 1}, Row{0.0f, 0}, Row{-0.5f, 0}}) {
        EXPECT_EQ(game::countdownFramesLeft(row.timeRemain, dt), row.frames) << row.timeRemain;
    }
}

}  // namespace

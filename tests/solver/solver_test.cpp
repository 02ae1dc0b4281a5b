// The search over the fixture packs: shortest wins found, counted and confirmed by the game;
// unwinnable levels proven so by seeing every state.
#include "tools/check_stage.h"

#include "check/replay.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

namespace {

// Joins the moves with single spaces, as the solution column of the table below is written, so a
// whole win compares as one string: a wait and two steps become "wait 1.35 right right". No moves
// give an empty string.
std::string names(const std::vector<solver::Move>& moves) {
    std::string out;
    for (const solver::Move& move : moves) {
        out += (out.empty() ? "" : " ") + solver::moveName(move, solver::Timing::FRAME_TIME);
    }
    return out;
}

solver::Timing& timing() { return test::gameTiming(); }

// One solvable level and what the search must report for it. The solution is compared word for
// word, so where several wins are equally short the row also pins which of them comes first.
struct Winnable {
    const char* name;
    int level;
    // Waits are moves but not steps: "wait 1.35 right right" is three moves and 2 steps.
    int steps;
    const char* solution;
    std::uint64_t solutions;  // counted up to 3
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; failures then show the row's name instead of its raw bytes.
void PrintTo(const Winnable& row, std::ostream* out) { *out << row.name; }

class SolverWinnableTest : public ::testing::TestWithParam<Winnable> {};

TEST_P(SolverWinnableTest, FindsCountsAndProvesTheShortestWin) {
    const Winnable& row = GetParam();
    const std::filesystem::path pack = test::fixtures("check/solvable");
    const solver::LevelModel model = test::modelOf(pack, row.level, timing());
    solver::SolveOptions options;
    // The cap behind the solutions column: a 1 or 2 there is the exact number of shortest wins,
    // while a 3 says only that there are at least three.
    options.solutionsWanted = 3;
    const solver::SolveResult result = solver::solve(model, options);
    // Fatal, because the steps, the moves and the replay below mean nothing without a win.
    ASSERT_EQ(result.verdict, solver::SolveResult::Verdict::Solved);
    EXPECT_EQ(result.steps, row.steps);
    EXPECT_EQ(names(result.moves), row.solution);
    EXPECT_EQ(result.solutions, row.solutions);
    const check::Replayer replayer(STEPFALL_CONTENT_DIR, pack, solver::Timing::FRAME_TIME);
    // Plays the moves found in the game itself, with the step the model was built with, so a
    // mistake in the solver's own rules can't confirm itself.
    const check::ReplayResult replay = replayer.replay(row.level, result.moves, model.step);
    EXPECT_TRUE(replay.confirmed) << replay.detail;
}

INSTANTIATE_TEST_SUITE_P(
    SolvablePack, SolverWinnableTest,
    ::testing::Values(Winnable{"OneWayOnly", 1, 6, "right right down down left left", 1},
                      Winnable{"LockHoldsTheFirstUntilTheSecondFinishes", 2, 3, "right right right", 1},
                      // The timer stands where nobody can step: the finish must wait for it to go,
                      // before the first step or between the two.
                      Winnable{"TimerNobodyReachesMustRunOutFirst", 3, 2, "wait 1.35 right right", 2},
                      // A timer on the way is walked in time: waiting could only make it worse.
                      Winnable{"TimerOnTheWayNeedsNoWait", 4, 5, "right right right right right", 1},
                      Winnable{"TransferToTheFirstDestination", 5, 6, "right right down left left left", 1},
                      Winnable{"RemoverTakesTheLockFromUnderAHeldCharacter", 6, 5, "right right right right right", 1},
                      Winnable{"BridgeShowsASecondCharacter", 7, 3, "right right right", 1},
                      Winnable{"FirstInTheListStepsOntoTheCubeTheSecondLeaves", 8, 3, "right right right", 1},
                      Winnable{"HiddenTimerCountsFromItsOpening", 9, 3, "right right right", 1},
                      Winnable{"DoubleCubeCrossedTwice", 10, 8, "right up left right up right down down", 3}),
    [](const ::testing::TestParamInfo<Winnable>& row) { return std::string(row.param.name); });

// One level without a win and the size of the search that proves it.
struct Unwinnable {
    const char* name;
    int level;
    // Compared exactly, with the start state included: a 1 means no state beyond the start was
    // ever counted. A change to what the search prunes or merges can move these numbers while the
    // verdict stays the same.
    std::size_t states;
};

void PrintTo(const Unwinnable& row, std::ostream* out) { *out << row.name; }

class SolverUnwinnableTest : public ::testing::TestWithParam<Unwinnable> {};

TEST_P(SolverUnwinnableTest, ProvesThereIsNoWin) {
    const Unwinnable& row = GetParam();
    const solver::LevelModel model = test::modelOf(test::fixtures("check/unsolvable"), row.level, timing());
    const solver::SolveResult result = solver::solve(model);
    // Unsolvable is a proof, unlike GaveUp, which the search reports when it hits a limit first.
    EXPECT_EQ(result.verdict, solver::SolveResult::Verdict::Unsolvable);
    EXPECT_TRUE(result.moves.empty());
    EXPECT_EQ(result.states, row.states);
}

INSTANTIATE_TEST_SUITE_P(UnsolvablePack, SolverUnwinnableTest,
                         ::testing::Values(Unwinnable{"CubeCutOffFromTheStart", 1, 1},
                                           Unwinnable{"NoPathCoversNineCubesEndingBesideTheStart", 2, 13},
                                           Unwinnable{"CubeHiddenBehindALinkThatNeverActs", 3, 1},
                                           Unwinnable{"AnyStepTakesTheSecondCharacterOffTheBoard", 4, 1},
                                           Unwinnable{"TimerOnTheOnlyWayRunsOutFirst", 5, 1},
                                           Unwinnable{"DoubleCubeLeftOnlyOnce", 6, 2},
                                           Unwinnable{"OnlyDestinationBreaksBeforeTheTransfer", 7, 2}),
                         [](const ::testing::TestParamInfo<Unwinnable>& row) { return std::string(row.param.name); });

TEST(SolverTest, StopsCountingAtTheNumberWanted) {
    const solver::LevelModel model = test::modelOf(test::fixtures("check/solvable"), 10, timing());
    solver::SolveOptions options;
    // Level 10 has at least three shortest wins by the table above, so a count of 1 here comes
    // from the cap and not from the level.
    options.solutionsWanted = 1;
    EXPECT_EQ(solver::solve(model, options).solutions, 1u);
}

TEST(SolverTest, GivesUpBeyondTheStatesAllowed) {
    const solver::LevelModel model = test::modelOf(test::fixtures("check/unsolvable"), 2, timing());
    solver::SolveOptions options;
    // Must stay below the 13 states that proving this level takes, or the search would end as
    // Unsolvable instead of giving up.
    options.maxStates = 5;
    const solver::SolveResult result = solver::solve(model, options);
    EXPECT_EQ(result.verdict, solver::SolveResult::Verdict::GaveUp);
    EXPECT_LE(result.states, 5u);
}

TEST(SolverTest, ShipsOnlyLevelsItCanWinAndTheGameConfirms) {
    const std::filesystem::path content = STEPFALL_CONTENT_DIR;
    // No pack is named, since the models below are read from the content directory itself; one
    // replayer serves all the levels.
    const check::Replayer replayer(content, std::nullopt, solver::Timing::FRAME_TIME);
    for (int level = 1; level <= 3; ++level) {
        const solver::LevelModel model = test::modelOf(content, level, timing());
        const solver::SolveResult result = solver::solve(model);
        // A level without a win ends the test here, as there is nothing to replay; a replay that
        // isn't confirmed is only recorded, and the next level still runs.
        ASSERT_EQ(result.verdict, solver::SolveResult::Verdict::Solved) << "level " << level;
        EXPECT_TRUE(replayer.replay(level, result.moves, model.step).confirmed) << "level " << level;
    }
}

}  // namespace

// Dead ends: a start from which no play can win is seen without a search, and one that can still
// be won is never mistaken for one.
#include "solver/dead_ends.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

namespace {

// Turns small grids into one-level packs, builds a model of each and compares the answer of
// solver::isDeadEnd with the one expected. The table cases all ask about the initial state, while
// the last test edits that state by hand first. Every model here uses the Timing that
// test::gameTiming returns by reference.
solver::Timing& timing() { return test::gameTiming(); }

struct Start {
    const char* name;
    test::Grid rows;
    bool dead;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Start& row, std::ostream* out) { *out << row.name; }

class DeadEndTest : public ::testing::TestWithParam<Start> {};

TEST_P(DeadEndTest, SeesAStartThatCannotBeWon) {
    const Start& row = GetParam();
    const test::LevelPack pack({row.rows});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    EXPECT_EQ(solver::isDeadEnd(model, solver::initialState(model)), row.dead);
}

// Neighbouring rows often differ in one detail that flips the answer: with rm01 between p and f
// the cut-off o_00-rm01 is no dead end, but with rm01 in the cut-off row it is. The names become
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadEndTest,
    ::testing::Values(Start{"CubeNobodyReaches", {{"p", "o", "f"}, {"e", "e", "e"}, {"o", "e", "e"}}, true},
                      Start{"FinishNobodyReaches", {{"p", "o", "e", "f"}}, true},
                      Start{"CubeARemoverReachedTakesAway", {{"p", "rm01", "f"}, {"e", "e", "e"}, {"o_00-rm01", "e", "e"}},
                       false},
                      Start{"CubeARemoverNobodyReachesWouldTakeAway",
                       {{"p", "o", "f"}, {"e", "e", "e"}, {"o_00-rm01", "e", "rm01"}}, true},
                      Start{"TimerNobodyReachesRunsOutByItself", {{"p", "o", "f"}, {"e", "e", "e"}, {"tm01*__02", "e", "e"}},
                       false},
                      Start{"CubeReachedThroughATransfer", {{"p", "t_01", "e", "td01", "f"}}, false},
                      Start{"CubeBehindAnOpenerStillToBeOpened", {{"p", "b_01", "o_00-b_01", "f"}}, false},
                      Start{"CubeHiddenForGood", {{"p", "o_00-o_01", "f"}}, true},
                      Start{"CharacterHiddenForGood", {{"p_01", "o", "f"}, {"p_02-rm01", "rm01", "f"}}, true},
                      Start{"SecondCharacterCutOffFromEveryFinish", {{"p_01", "o", "f"}, {"e", "e", "e"}, {"p_02", "e", "e"}},
                       true},
                      Start{"TimerOnTheWayGoneBeforeAnyoneGetsThere", {{"p", "o", "o", "o", "tm01*__01", "f"}}, true},
                      Start{"TimerOnTheWayReachedInTime", {{"p", "o", "tm01*__03", "f"}}, false}),
    [](const ::testing::TestParamInfo<Start>& row) { return std::string(row.param.name); });

TEST(DeadEndTest, NobodyLeftToTakeInputIsADeadEnd) {
    const test::LevelPack pack({{{"p_01", "f", "o"}, {"e", "e", "n_01"}, {"p_02-n_01", "o", "f"}}});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    solver::SearchState state = solver::initialState(model);
    // The first character is done, and p_02-n_01 stays hidden because nobody is left to step on
    // n_01.
    state.characters[0] = {1, true, true};
    EXPECT_TRUE(solver::isDeadEnd(model, state));
}

}  // namespace

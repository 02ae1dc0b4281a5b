// The search in slices and from any state: sliced it ends as the whole search does, and from every
// state along a shortest win it finds the rest of that win, as a hint asks it to.
#include "solver/search.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

solver::Timing& timing() { return test::gameTiming(); }

constexpr std::size_t ALL = std::numeric_limits<std::size_t>::max();

struct PackLevel {
    const char* name;
    const char* pack;
    int level;
};

void PrintTo(const PackLevel& row, std::ostream* out) { *out << row.name; }

// Solvable and unsolvable levels of every sort: locks, timers a wait must outlast, transfers,
// removers, bridges, doubles and levels proven lost at the start or after a few states.
const auto PACK_LEVELS = ::testing::Values(PackLevel{"OneWayOnly", "check/solvable", 1},
                                           PackLevel{"LockHoldsTheFirst", "check/solvable", 2},
                                           PackLevel{"TimerMustRunOutFirst", "check/solvable", 3},
                                           PackLevel{"TransferToTheFirstDestination", "check/solvable", 5},
                                           PackLevel{"RemoverTakesTheLock", "check/solvable", 6},
                                           PackLevel{"BridgeShowsASecondCharacter", "check/solvable", 7},
                                           PackLevel{"HiddenTimerCountsFromItsOpening", "check/solvable", 9},
                                           PackLevel{"DoubleCubeCrossedTwice", "check/solvable", 10},
                                           PackLevel{"LostAtTheStart", "check/unsolvable", 1},
                                           PackLevel{"LostAfterThirteenStates", "check/unsolvable", 2},
                                           PackLevel{"DoubleCubeLeftOnlyOnce", "check/unsolvable", 6});

const auto caseName = [](const ::testing::TestParamInfo<PackLevel>& row) { return std::string(row.param.name); };

class SearchSlicesTest : public ::testing::TestWithParam<PackLevel> {};

TEST_P(SearchSlicesTest, EndAsTheWholeSearchDoes) {
    const solver::LevelModel model = test::modelOf(test::fixtures(GetParam().pack), GetParam().level, timing());
    solver::SolveOptions options;
    options.solutionsWanted = 3;
    const solver::SolveResult whole = solver::solve(model, options);
    for (std::size_t slice : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
        solver::Search search(model, solver::initialState(model), options);
        // A slice expands at most `slice` states; each adds at most a state per direction, or
        // one per timer to wait for.
        const std::size_t perState = std::max(solver::DIRECTIONS.size(), model.timers.size());
        std::size_t slices = 0;
        std::size_t seenBefore = search.result().states;
        while (!search.advance(slice)) {
            ++slices;
            // Each state is expanded at most twice: for its waits and for its steps.
            ASSERT_LT(slices, 2 * whole.states + 2) << "slice " << slice << ": the search never ends";
            EXPECT_LE(search.result().states, seenBefore + slice * perState) << "slice " << slice;
            seenBefore = search.result().states;
        }
        const solver::SolveResult& sliced = search.result();
        EXPECT_EQ(sliced.verdict, whole.verdict) << "slice " << slice;
        EXPECT_EQ(sliced.moves, whole.moves) << "slice " << slice;
        EXPECT_EQ(sliced.steps, whole.steps) << "slice " << slice;
        EXPECT_EQ(sliced.solutions, whole.solutions) << "slice " << slice;
        EXPECT_EQ(sliced.states, whole.states) << "slice " << slice;
        EXPECT_TRUE(search.advance(slice)) << "an ended search stays ended";
    }
}

INSTANTIATE_TEST_SUITE_P(FixturePacks, SearchSlicesTest, PACK_LEVELS, caseName);

TEST(SearchTest, AnEmptySliceDoesNothing) {
    const solver::LevelModel model = test::modelOf(test::fixtures("check/solvable"), 10, timing());
    solver::Search search(model, solver::initialState(model));
    EXPECT_FALSE(search.advance(0));
    EXPECT_FALSE(search.done());
    EXPECT_EQ(search.result().states, 1u);
    EXPECT_TRUE(search.advance(ALL));
    EXPECT_EQ(search.result().verdict, solver::SolveResult::Verdict::Solved);
}

// Plays a move in the rules; a key nobody takes is a wait as long as a step, as in the game.
solver::Outcome play(const solver::LevelModel& model, solver::SearchState& state, const solver::Move& move) {
    solver::SearchState next;
    solver::Outcome outcome = move.kind == solver::Move::Kind::Wait
                                  ? solver::applyWait(model, state, move.frames, next)
                                  : solver::applyStep(model, state, move.direction, next);
    if (outcome == solver::Outcome::NoMove) {
        outcome = solver::applyWait(model, state, model.step.frames, next);
    }
    state = next;
    return outcome;
}

int stepsIn(const std::vector<solver::Move>& moves) {
    int steps = 0;
    for (const solver::Move& move : moves) {
        steps += move.kind == solver::Move::Kind::Step ? 1 : 0;
    }
    return steps;
}

// A hint asks for one shortest win from where the player stands and plays its first move; doing
// that over and over from the start must win in the fewest steps.
struct Followed {
    const char* name;
    const char* pack;  // "" for the game's own levels
    int level;
};

void PrintTo(const Followed& row, std::ostream* out) { *out << row.name; }

class SearchFromAnyStateTest : public ::testing::TestWithParam<Followed> {};

TEST_P(SearchFromAnyStateTest, FirstMovesFollowedWinInTheFewestSteps) {
    const Followed& row = GetParam();
    const std::filesystem::path pack = *row.pack == '\0' ? std::filesystem::path(STEPFALL_CONTENT_DIR) : test::fixtures(row.pack);
    const solver::LevelModel model = test::modelOf(pack, row.level, timing());
    const solver::SolveResult fromStart = solver::solve(model);
    ASSERT_EQ(fromStart.verdict, solver::SolveResult::Verdict::Solved);
    solver::SolveOptions oneSolution;
    oneSolution.solutionsWanted = 1;
    solver::SearchState state = solver::initialState(model);
    int stepsTaken = 0;
    solver::Outcome outcome = solver::Outcome::Continues;
    for (int moves = 0; outcome == solver::Outcome::Continues; ++moves) {
        ASSERT_LT(moves, 4 * fromStart.steps + 8) << "the hints never lead to a win";
        solver::Search search(model, state, oneSolution);
        search.advance(ALL);
        const solver::SolveResult& hint = search.result();
        ASSERT_EQ(hint.verdict, solver::SolveResult::Verdict::Solved) << "after " << stepsTaken << " steps";
        ASSERT_EQ(hint.steps, fromStart.steps - stepsTaken) << "after " << stepsTaken << " steps";
        ASSERT_EQ(stepsIn(hint.moves), hint.steps);
        ASSERT_EQ(hint.solutions, 1u);
        const solver::Move first = hint.moves.front();
        outcome = play(model, state, first);
        stepsTaken += first.kind == solver::Move::Kind::Step ? 1 : 0;
    }
    EXPECT_EQ(outcome, solver::Outcome::Won);
    EXPECT_EQ(stepsTaken, fromStart.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SearchFromAnyStateTest,
    ::testing::Values(Followed{"TimerMustRunOutFirst", "check/solvable", 3},
                      Followed{"TimerOnTheWay", "check/solvable", 4},
                      Followed{"TransferToTheFirstDestination", "check/solvable", 5},
                      Followed{"RemoverTakesTheLock", "check/solvable", 6},
                      Followed{"HiddenTimerCountsFromItsOpening", "check/solvable", 9},
                      Followed{"DoubleCubeCrossedTwice", "check/solvable", 10},
                      Followed{"ShippedLevelWithLocksAndATimer", "", 23},
                      Followed{"ShippedLevelWithARemoverAndTransfers", "", 28}),
    [](const ::testing::TestParamInfo<Followed>& row) { return std::string(row.param.name); });

TEST(SearchTest, FromAStateWithNoWayOnItFindsNone) {
    // Won by going down first; a step right leaves the cube below the start cut off for good.
    const test::LevelPack pack({{{"p", "o", "f"}, {"o", "o", "e"}}});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    solver::SearchState state = solver::initialState(model);
    ASSERT_EQ(solver::solve(model).verdict, solver::SolveResult::Verdict::Solved);
    ASSERT_EQ(play(model, state, {solver::Move::Kind::Step, solver::Direction::Right, 0}), solver::Outcome::Continues);
    solver::Search search(model, state);
    EXPECT_TRUE(search.advance(ALL));
    EXPECT_EQ(search.result().verdict, solver::SolveResult::Verdict::Unsolvable);
    EXPECT_TRUE(search.result().moves.empty());
}

TEST(SearchTest, OneSolutionWantedStopsNoLaterThanTwo) {
    const solver::LevelModel model = test::modelOf(test::fixtures("check/solvable"), 10, timing());
    solver::SolveOptions one;
    one.solutionsWanted = 1;
    const solver::SolveResult first = solver::solve(model, one);
    const solver::SolveResult counted = solver::solve(model);
    EXPECT_EQ(first.moves, counted.moves);
    EXPECT_EQ(first.steps, counted.steps);
    EXPECT_LE(first.states, counted.states);
}

TEST(SearchTest, SlicedSearchGivesUpBeyondTheStatesAllowed) {
    const solver::LevelModel model = test::modelOf(test::fixtures("check/unsolvable"), 2, timing());
    solver::SolveOptions options;
    options.maxStates = 5;
    solver::Search search(model, solver::initialState(model), options);
    while (!search.advance(1)) {
    }
    EXPECT_EQ(search.result().verdict, solver::SolveResult::Verdict::GaveUp);
    EXPECT_LE(search.result().states, 5u);
}

// Four rows of 128 double cubes: every state packs into many words and the states grow without
// end in sight, as on the board that once took 714 MB before anyone asked for a hint.
TEST(SearchTest, GivesUpWithinTheBytesItMayHold) {
    test::Grid rows(4, std::vector<std::string>(128, "d"));
    rows[0][0] = "p";
    rows[3][127] = "f";
    const test::LevelPack pack({rows});
    const solver::LevelModel model = test::modelOf(pack.path(), 1, timing());
    solver::SolveOptions options;
    options.solutionsWanted = 1;
    options.maxBytes = 1024 * 1024;
    solver::Search search(model, solver::initialState(model), options);
    while (!search.advance(5000)) {
    }
    EXPECT_EQ(search.result().verdict, solver::SolveResult::Verdict::GaveUp);
    const std::size_t words = solver::StateLayout(model).words();
    EXPECT_GT(words, 8u) << "the board is meant to need many words a state";
    EXPECT_LE(search.result().states * solver::worstBytesPerState(words), options.maxBytes);
    EXPECT_GT(search.result().states * solver::worstBytesPerState(words), options.maxBytes / 2)
        << "the ceiling, not a count of states, ended it";
}

// A frame's slice is bounded by what its states cost: each step or wait tried costs one unit for the
// move and one for every timer and character it plays through.
TEST(SearchTest, ASliceEndsOnceItsWorkIsSpent) {
    const solver::LevelModel plain = test::modelOf(test::fixtures("check/solvable"), 1, timing());
    const solver::LevelModel timed = test::modelOf(test::fixtures("check/solvable"), 3, timing());
    ASSERT_FALSE(timed.timers.empty());
    EXPECT_EQ(solver::Search(plain, solver::initialState(plain)).workOfOneMove(), 1 + plain.characters.size());
    EXPECT_EQ(solver::Search(timed, solver::initialState(timed)).workOfOneMove(),
              1 + timed.timers.size() + timed.characters.size());
    for (const solver::LevelModel* model : {&plain, &timed}) {
        solver::Search byStates(*model, solver::initialState(*model));
        solver::Search byWork(*model, solver::initialState(*model));
        byStates.advance(1);
        byWork.advance(ALL, 1);
        EXPECT_EQ(byWork.result().states, byStates.result().states) << "one unit of work still expands one state";
    }
}

}  // namespace

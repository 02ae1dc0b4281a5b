// The solver's step rules against the real game: the same moves played in both must leave the same
// cubes, characters and flags, and win or lose together.
#include "tools/check_stage.h"

#include "board/cell_code.h"
#include "board/cube_kinds.h"
#include "data/level_validator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

using solver::Direction;
using solver::Move;
using solver::Outcome;

Move step(Direction direction) { return {Move::Kind::Step, direction, 0}; }
Move wait(int frames) { return {Move::Kind::Wait, Direction::Left, frames}; }

std::string describe(const test::Grid& rows, const std::vector<Move>& moves) {
    std::ostringstream out;
    for (const auto& row : rows) {
        for (const auto& code : row) {
            out << code << ' ';
        }
        out << "/ ";
    }
    out << "moves:";
    for (const Move& move : moves) {
        out << ' ' << solver::moveName(move, solver::Timing::FRAME_TIME);
    }
    return out.str();
}

class StepRulesTest : public ::testing::Test {
protected:
    static solver::Timing& timing() { return test::gameTiming(); }

    // Plays `moves` in the rules and in the game; every move must leave both alike.
    Outcome playBoth(const test::Grid& rows, const std::vector<Move>& moves) {
        const test::LevelPack pack({rows});
        test::SideBySide both(pack.path(), 1, timing());
        Outcome outcome = Outcome::Continues;
        std::vector<Move> played;
        for (const Move& move : moves) {
            played.push_back(move);
            outcome = both.play(move);
            const std::string differs = both.disagreement();
            EXPECT_EQ(differs, "") << describe(rows, played);
            if (!differs.empty() || outcome == Outcome::Won || outcome == Outcome::Lost) {
                break;
            }
        }
        return outcome;
    }
};

// Moves whose order of resolution, frame or timing decides the outcome.
struct Scenario {
    const char* name;
    test::Grid rows;
    std::vector<Move> moves;
    Outcome outcome;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class StepRulesScenarioTest : public StepRulesTest, public ::testing::WithParamInterface<Scenario> {};

// Two characters transfer onto the destination at row 1, column 2; the lock beside it holds the
// second of them once both stand on it.
const test::Grid SHARED_LOCK = {{"p_01", "t_01", "e", "e", "e", "e"},
                                {"e", "p_02", "td01", "l", "o", "f"},
                                {"e", "e", "e", "o", "f", "e"}};

TEST_P(StepRulesScenarioTest, RulesAndGameAgree) {
    const Scenario& scenario = GetParam();
    EXPECT_EQ(playBoth(scenario.rows, scenario.moves), scenario.outcome);
}

const Direction L = Direction::Left;
const Direction R = Direction::Right;
const Direction U = Direction::Up;
const Direction D = Direction::Down;

INSTANTIATE_TEST_SUITE_P(
    Cases, StepRulesScenarioTest,
    ::testing::Values(
        // The first character in the list is resolved first: it lands on the cube the second one
        // is leaving, which carries it until it walks off itself.
        Scenario{"LeaderLaterInTheListLeavesTheCubeUnderTheFollower",
                 {{"p_01", "p_02", "o", "f"}, {"e", "e", "e", "f"}}, {step(R), step(R), step(R)}, Outcome::Won},
        // The follower is resolved second: the cube it steps onto has already broken.
        Scenario{"FollowerLaterInTheListFallsIntoTheGap", {{"o", "p_01", "p_02"}, {"f", "e", "f"}}, {step(L)},
                 Outcome::Lost},
        Scenario{"TwoCharactersOnOneDestinationBothFinish", {{"p_01", "t_01", "e", "e"}, {"e", "p_02", "td01", "f"}},
                 {step(R), step(R)}, Outcome::Won},
        Scenario{"LockHoldsTheFirstUntilTheSecondFinishes", {{"p_01", "l", "f"}, {"e", "e", "e"}, {"p_02", "o", "f"}},
                 {step(R), step(R), step(R)}, Outcome::Won},
        Scenario{"BothOnLocksReleasesTheFirstInTheList", {{"p_01", "l", "o", "f"}, {"p_02", "l", "o", "f"}},
                 {step(R), step(R), step(R), step(R), step(R)}, Outcome::Won},
        Scenario{"LoneCharacterWalksOnFromALock", {{"p", "l", "o", "f"}}, {step(R), step(R), step(R)}, Outcome::Won},
        Scenario{"FinishWithACubeLeftLoses", {{"p", "o", "f"}, {"e", "o", "e"}}, {step(R), step(R)}, Outcome::Lost},
        Scenario{"DoubleCubeWantsTwoDepartures", {{"p", "d", "f"}, {"e", "o", "e"}},
                 {step(R), step(D), step(U), step(R)}, Outcome::Won},
        Scenario{"TransferLandsOnTheFirstDestination", {{"p", "t_01", "td01", "o"}, {"f", "o", "td01", "o"}},
                 {step(R), step(R), step(D), step(L), step(L), step(L)}, Outcome::Won},
        Scenario{"TransferToABrokenDestinationFalls", {{"p", "td01", "t_01", "f"}}, {step(R), step(R)}, Outcome::Lost},
        Scenario{"RemoverTakesTheLockFromUnderAHeldCharacter",
                 {{"p_01", "o", "rm01", "f"}, {"p_02", "l_00-rm01", "o", "f"}},
                 {step(R), step(R), step(R), step(R), step(R)}, Outcome::Won},
        Scenario{"BridgeShowsACharacterThatMovesWithTheKeys", {{"p_01", "b_01", "o", "f"}, {"e", "e", "p_02-b_01", "f"}},
                 {step(R), step(R), step(R)}, Outcome::Won},
        Scenario{"HiddenCubeUnderAStepIsAFall", {{"p", "o_00-n_01", "n_01", "f"}}, {step(R)}, Outcome::Lost},
        Scenario{"WalkingOffTheBoardIsAFall", {{"p", "f"}}, {step(U)}, Outcome::Lost},
        // A timer of one second runs out in frame 61: a character still standing on it falls.
        Scenario{"TimerRunsOutUnderAWaitingCharacter", {{"tm01*__01", "p", "f"}}, {step(L), wait(30)}, Outcome::Lost},
        // Two seconds: frame 121. The step off starts at 42 + the wait, and the character's grid
        // position leaves the timer after 20 moving frames; the timer's turn in a frame comes
        // before the character's, which started in a later row.
        Scenario{"TimerLeftInTime", {{"tm01*__02", "o", "f"}, {"p", "e", "e"}}, {step(U), step(R), step(R)},
                 Outcome::Won},
        Scenario{"TimerRunsOutJustAfterTheCharacterLeftIt", {{"tm01*__02", "o", "f"}, {"p", "e", "e"}},
                 {step(U), wait(58), step(R), step(R)}, Outcome::Won},
        Scenario{"TimerRunsOutJustBeforeTheCharacterLeavesIt", {{"tm01*__02", "o", "f"}, {"p", "e", "e"}},
                 {step(U), wait(59), step(R)}, Outcome::Lost},
        Scenario{"TimerGoneBeforeTheFinishWins", {{"p", "o", "f"}, {"e", "e", "e"}, {"tm01*__02", "e", "e"}},
                 {wait(80), step(R), step(R)}, Outcome::Won},
        Scenario{"TimerStillStandingAtTheFinishLoses", {{"p", "o", "f"}, {"e", "e", "e"}, {"tm01*__02", "e", "e"}},
                 {wait(30), step(R), step(R)}, Outcome::Lost},
        // Counted from the frame after the bridge shows it (42), so it runs out in frame 163; the
        // character, first in the frame's order, steps off it from frame 84 + the wait.
        Scenario{"HiddenTimerCountsFromItsOpening", {{"p", "b_01", "tm01*__02-b_01", "f"}},
                 {step(R), wait(59), step(R), step(R)}, Outcome::Won},
        Scenario{"HiddenTimerRunsOutOneFrameLater", {{"p", "b_01", "tm01*__02-b_01", "f"}},
                 {step(R), wait(60), step(R), step(R)}, Outcome::Lost},
        // A hidden character stands on its own hidden cube, wherever a timer runs out.
        Scenario{"HiddenCharacterStandsClearOfATimerAtTheCorner", {{"tm01*__01", "o", "f"}, {"p_01", "n_01", "p_02-n_01"}},
                 {wait(70)}, Outcome::Continues},
        Scenario{"ShownCharacterStandsClearOfATimerAtTheCorner", {{"tm01*__01", "o", "f"}, {"p_01", "n_01", "p_02-n_01"}},
                 {step(R), wait(40)}, Outcome::Continues},
        // Both transfer onto one destination, walk onto a lock together, and the free one walks
        // off: the lock carries the held one until it walks off itself.
        Scenario{"TwoOnALockKeepItUntilTheHeldOneLeaves", SHARED_LOCK, {step(R), step(R), step(R), step(R), step(D), step(R)},
                 Outcome::Won},
        // Two walking off one double cube together are two departures.
        Scenario{"TwoLeavingADoubleCubeTogetherBreakIt", {{"p_01", "t_01", "e", "e", "e"}, {"e", "p_02", "td01", "d", "f"}},
                 {step(R), step(R), step(R)}, Outcome::Won}),
    [](const ::testing::TestParamInfo<Scenario>& row) { return std::string(row.param.name); });

// A cube under two characters, after the moves: the rules' cell and the game's board agree on it.
struct SharedCube {
    const char* name;
    std::vector<Move> moves;
    int cell;
    bool standing;
};

void PrintTo(const SharedCube& row, std::ostream* out) { *out << row.name; }

class StepRulesSharedCubeTest : public StepRulesTest, public ::testing::WithParamInterface<SharedCube> {};

TEST_P(StepRulesSharedCubeTest, StandsWhileAnyoneStandsOnIt) {
    const SharedCube& row = GetParam();
    const test::LevelPack pack({SHARED_LOCK});
    test::SideBySide both(pack.path(), 1, timing());
    for (const Move& move : row.moves) {
        ASSERT_EQ(both.play(move), Outcome::Continues);
        ASSERT_EQ(both.disagreement(), "") << describe(SHARED_LOCK, row.moves);
    }
    EXPECT_EQ(both.state().standing.test(row.cell), row.standing);
}

constexpr int SHARED_DESTINATION = 8;
constexpr int SHARED_LOCK_CELL = 9;

INSTANTIATE_TEST_SUITE_P(
    Cases, StepRulesSharedCubeTest,
    ::testing::Values(SharedCube{"BothOnTheDestination", {step(R)}, SHARED_DESTINATION, true},
                      SharedCube{"TheDestinationLeftByBothAtOnce", {step(R), step(R)}, SHARED_DESTINATION, false},
                      SharedCube{"TheLockUnderBoth", {step(R), step(R)}, SHARED_LOCK_CELL, true},
                      SharedCube{"TheLockUnderTheHeldOneAfterTheOtherLeft", {step(R), step(R), step(R)}, SHARED_LOCK_CELL,
                                 true},
                      SharedCube{"TheLockWhileTheOtherFinishes", {step(R), step(R), step(R), step(R)}, SHARED_LOCK_CELL,
                                 true},
                      SharedCube{"TheLockLeftByTheLastOne", {step(R), step(R), step(R), step(R), step(D)}, SHARED_LOCK_CELL,
                                 false}),
    [](const ::testing::TestParamInfo<SharedCube>& row) { return std::string(row.param.name); });

// Random small levels and random plays, the rules checked against the game after every move. The
// levels draw every cube kind, bridge-made cubes, links of two numbers to bridges, new sections
// and removers (on doubles and locks too), hidden characters and timers; half of them hold a
// remover with a double cube or a lock of its own. Each rule of the game has its twin in the
// solver's step rules (src/solver/step_rules.cpp): a change to one that the other does not
// follow shows here.
class LevelDice {
public:
    explicit LevelDice(unsigned seed) : random_(seed) {}

    test::Grid roll() {
        const int rows = pick(2, 4);
        const int columns = pick(2, 4);
        test::Grid grid(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(columns)));
        for (auto& row : grid) {
            for (auto& code : row) {
                code = cube();
            }
        }
        // A remover with a double cube or a lock of its own, which it must take away whole.
        if (chance(2)) {
            const std::string remover = number();
            cell(grid) = "rm" + remover;
            cell(grid) = linked(chance(3) ? "l" : "d", "-rm" + remover);
        }
        const int characters = pick(1, 3);
        for (int c = 1; c <= characters; ++c) {
            const std::string code = "p_0" + std::to_string(c);
            cell(grid) = chance(5) ? code + (chance(2) ? "-n_" : "-b_") + number() : code;
        }
        cell(grid) = "f";
        return grid;
    }

    Move move(const solver::LevelModel& model, const solver::SearchState& state) {
        if (chance(5)) {
            const auto waits = solver::usefulWaits(model, state);
            if (!waits.empty() && chance(2)) {
                return wait(waits.front());
            }
            return wait(pick(1, 130));
        }
        // Mostly a step the rules expect to survive, so that plays get deep into a level.
        const Move any = step(solver::DIRECTIONS[static_cast<std::size_t>(pick(0, 3))]);
        if (chance(4)) {
            return any;
        }
        const int first = pick(0, 3);
        for (int i = 0; i < 4; ++i) {
            const Move candidate = step(solver::DIRECTIONS[static_cast<std::size_t>((first + i) % 4)]);
            solver::SearchState next;
            const Outcome outcome = solver::applyStep(model, state, candidate.direction, next);
            if (outcome == Outcome::Continues || outcome == Outcome::Won) {
                return candidate;
            }
        }
        return any;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }
    std::string& cell(test::Grid& grid) {
        auto& row = grid[static_cast<std::size_t>(pick(0, static_cast<int>(grid.size()) - 1))];
        return row[static_cast<std::size_t>(pick(0, static_cast<int>(row.size()) - 1))];
    }
    // Link and cube numbers 1 and 2, so that an opener or remover of one number leaves the
    // other's cubes alone.
    std::string number() { return "0" + std::to_string(pick(1, 2)); }
    std::string link() {
        if (!chance(5)) {
            return "";
        }
        switch (pick(0, 2)) {
            case 0: return "-b_" + number();
            case 1: return "-n_" + number();
            default: return "-rm" + number();
        }
    }
    // A kind of one character, written long when it carries a link ("d_00-rm02").
    static std::string linked(const std::string& kind, const std::string& link) { return link.empty() ? kind : kind + "_00" + link; }
    std::string cube() {
        const std::string link = this->link();
        switch (pick(0, 15)) {
            case 0: return "e";
            case 1: return linked("d", link);
            case 2: return linked("l", link);
            case 3: return "b_" + number();
            case 4: return "n_" + number();
            case 5: return "t_" + number();
            case 6: return "td" + number() + link;
            case 7: return "rm" + number();
            case 8: return "tm0" + std::to_string(timers_++ % 10) + "*__0" + std::to_string(pick(1, 3)) + link;
            case 9: return "f";
            // A bridge-made cube, shown by the bridge of its link.
            case 10: return "bc" + number() + "-b_" + number();
            default: return ordinaryOrNewKind(link);
        }
    }
    // The kinds of the table that none of the forms above writes: a kind added to the table is
    // played side by side from then on, without a case of its own.
    static std::vector<std::string> newKinds() {
        static const std::set<std::string_view> WRITTEN = {"o", "f", "d", "b", "bc", "l", "n", "t", "td", "rm", "tm"};
        std::vector<std::string> kinds;
        for (const board::kind::CubeKind& kind : board::kind::CUBE_KINDS) {
            if (WRITTEN.count(kind.code) == 0) {
                kinds.emplace_back(kind.code);
            }
        }
        return kinds;
    }
    // As often as an ordinary cube, where the table has kinds the forms above do not write; in the
    // numbered form, or the linked one with its number 00.
    std::string ordinaryOrNewKind(const std::string& link) {
        static const std::vector<std::string> kinds = newKinds();
        if (kinds.empty() || chance(2)) {
            return linked("o", link);
        }
        std::string field = kinds[static_cast<std::size_t>(pick(0, static_cast<int>(kinds.size()) - 1))];
        field.resize(2, '_');
        return link.empty() ? field + number() : field + "00" + link;
    }

    std::mt19937 random_;
    int timers_ = 0;
};

// A kind added to the table but not to the dice would never be played side by side.
TEST(LevelDiceTest, DrawEveryKindOfTheTable) {
    std::set<std::string> drawn;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        for (const auto& row : LevelDice(seed).roll()) {
            for (const auto& code : row) {
                drawn.insert(board::cellKind(code));
            }
        }
    }
    for (const board::kind::CubeKind& kind : board::kind::CUBE_KINDS) {
        EXPECT_EQ(drawn.count(std::string(kind.code)), 1u) << "the dice never draw \"" << kind.code << "\"";
    }
}

TEST_F(StepRulesTest, RandomPlaysOnRandomLevelsAgreeWithTheGame) {
    constexpr unsigned LEVELS = 120;
    constexpr int MOVES = 14;
    int played = 0;
    for (unsigned seed = 1; played < static_cast<int>(LEVELS) && seed < LEVELS * 20; ++seed) {
        LevelDice dice(seed);
        const test::Grid rows = dice.roll();
        if (!data::validateLevel("Levels/1", test::levelText(rows, 1)).level) {
            continue;
        }
        ++played;
        const test::LevelPack pack({rows});
        test::SideBySide both(pack.path(), 1, timing());
        std::vector<Move> moves;
        for (int m = 0; m < MOVES; ++m) {
            moves.push_back(dice.move(both.model(), both.state()));
            const Outcome outcome = both.play(moves.back());
            const std::string differs = both.disagreement();
            ASSERT_EQ(differs, "") << "seed " << seed << ": " << describe(rows, moves);
            if (outcome == Outcome::Won || outcome == Outcome::Lost) {
                break;
            }
        }
    }
    EXPECT_EQ(played, static_cast<int>(LEVELS));
}

}  // namespace

// A small level and up to 200 moves, played in the real game and in the solver's step rules at
// once (the side-by-side test's own stage): after every move both must show the same cells and
// characters, and a win the solver finds must be a win when the game plays it.
//
// The input: a byte each for the rows and the columns (1 to 4), a byte per cell choosing its code,
// then one byte per move: below 200 a step (its value modulo 4: left, right, up, down), from 200
// a wait of 1 to 166 frames.
#include "fuzz_support.h"
#include "tools/check_stage.h"

#include "data/level_validator.h"
#include "solver/solver.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MAX_SIDE = 4;
constexpr std::size_t MAX_MOVES = 200;
constexpr std::uint8_t FIRST_WAIT = 200;
constexpr int WAIT_FRAMES_A_UNIT = 3;
// Small boards are decided far sooner; a search past this many states proves nothing here.
constexpr std::size_t SOLVER_STATES = 50'000;

// Every cube kind and link of numbers 1 and 2; '#' takes the next timer's or character's number,
// so that the codes a level gathers stay apart.
constexpr std::array<std::string_view, 32> CODES = {
    "e",        "o",         "o",         "d",          "l",         "b_01",       "b_02",          "n_01",
    "n_02",     "t_01",      "t_02",      "td01",       "td02",      "rm01",       "rm02",          "tm0#*__01",
    "tm0#*__02", "tm0#*__03", "f",        "bc01-b_01",  "bc02-b_02", "o_00-b_01",  "o_00-n_02",     "o_00-rm01",
    "d_00-rm02", "l_00-rm01", "td01-n_01", "tm0#*__02-b_01", "p_0#", "p_0#",     "p_0#-b_01",     "p_0#-n_02",
};

std::string codeOf(std::uint8_t byte, int& timers, int& characters) {
    std::string code(CODES[byte % CODES.size()]);
    if (const auto mark = code.find('#'); mark != std::string::npos) {
        int& counter = code.starts_with("tm") ? timers : characters;
        code[mark] = static_cast<char>('1' + counter++ % 9);
    }
    return code;
}

solver::Move moveOf(std::uint8_t byte) {
    if (byte >= FIRST_WAIT) {
        return {solver::Move::Kind::Wait, solver::Direction::Left, (byte - FIRST_WAIT) * WAIT_FRAMES_A_UNIT + 1};
    }
    return {solver::Move::Kind::Step, solver::DIRECTIONS[byte % solver::DIRECTIONS.size()], 0};
}

// Plays the moves in both; stops the run at the first move after which they differ.
solver::Outcome playBoth(const std::filesystem::path& pack, const std::vector<solver::Move>& moves,
                         std::string_view what) {
    test::SideBySide both(pack, 1, test::gameTiming());
    solver::Outcome outcome = solver::Outcome::Continues;
    for (std::size_t m = 0; m < moves.size(); ++m) {
        outcome = both.play(moves[m]);
        if (const std::string differs = both.disagreement(); !differs.empty()) {
            fuzz::fail(what, "after move " + std::to_string(m + 1) + ":" + differs);
        }
        if (outcome == solver::Outcome::Won || outcome == solver::Outcome::Lost) {
            break;
        }
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t rows = 1 + data[0] % MAX_SIDE;
    const std::size_t columns = 1 + data[1] % MAX_SIDE;
    if (size < 2 + rows * columns) {
        return 0;
    }
    test::Grid grid(rows, std::vector<std::string>(columns));
    int timers = 0;
    int characters = 0;
    const std::uint8_t* at = data + 2;
    for (auto& row : grid) {
        for (auto& code : row) {
            code = codeOf(*at++, timers, characters);
        }
    }
    if (!data::validateLevel("Levels/1", test::levelText(grid, 1)).level) {
        return 0;
    }
    std::vector<solver::Move> moves;
    for (; at < data + size && moves.size() < MAX_MOVES; ++at) {
        moves.push_back(moveOf(*at));
    }
    const test::LevelPack pack({grid});
    const solver::Outcome played = playBoth(pack.path(), moves, "the game and the rules part");

    solver::SolveOptions options;
    options.solutionsWanted = 1;
    options.maxStates = SOLVER_STATES;
    const solver::SolveResult verdict = solver::solve(test::modelOf(pack.path(), 1, test::gameTiming()), options);
    if (verdict.verdict == solver::SolveResult::Verdict::Unsolvable && played == solver::Outcome::Won) {
        fuzz::fail("the solver proved no win, yet the moves won", test::levelText(grid, 1));
    }
    if (verdict.verdict == solver::SolveResult::Verdict::Solved &&
        playBoth(pack.path(), verdict.moves, "the solver's win parts from the game") != solver::Outcome::Won) {
        fuzz::fail("the game does not win the solver's win", test::levelText(grid, 1));
    }
    return 0;
}

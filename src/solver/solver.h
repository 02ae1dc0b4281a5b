#pragma once
// A breadth-first search over the game's states for a shortest winning sequence of steps (waits
// cost no steps), counting the distinct shortest ones, or a proof that none exists: every state
// that can be reached has been seen and none leads to a win. The search itself, resumable from any
// state, is solver::Search (solver/search.h).

#include "solver/direction.h"
#include "solver/level_model.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace solver {

struct Move {
    enum class Kind : std::uint8_t { Step, Wait };
    Kind kind = Kind::Step;
    Direction direction = Direction::Left;
    int frames = 0;  // a wait's length

    friend bool operator==(const Move&, const Move&) = default;
};

// "right", or "wait 0.70" (seconds at the frame time `dt`).
std::string moveName(const Move& move, float dt);
// The frames a move takes until the next key may come: a step's time, or the wait's length.
int moveFrames(const Move& move, const StepTime& step);
// The frames from the first step's key until the last step is resolved: where the win comes.
std::uint64_t winningFrame(const std::vector<Move>& moves, const StepTime& step);

struct SolveOptions {
    // How many distinct shortest solutions to count before stopping; 1 stops at the first one,
    // which is all a hint needs.
    std::uint64_t solutionsWanted = 2;
    // The search gives up beyond this many states.
    std::size_t maxStates = 8'000'000;
    // ... or once its states could need more than this many bytes (the table of packed states and
    // the lists beside it, at their worst just after they doubled). A caller that must stay small
    // (the game's hints) sets it; the checker, told how many states it may spend, leaves it.
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
};

// The most bytes one state of a search may cost with `words` packed words, counted at its worst:
// every list just doubled, the hash slots at their sparsest.
std::size_t worstBytesPerState(std::size_t words);

struct SolveResult {
    enum class Verdict : std::uint8_t { Solved, Unsolvable, GaveUp };
    Verdict verdict = Verdict::Unsolvable;
    std::vector<Move> moves;        // one shortest solution
    int steps = 0;                  // its steps, waits not counted
    std::uint64_t solutions = 0;    // distinct shortest solutions, at most solutionsWanted
    std::size_t states = 0;         // distinct states seen
    double seconds = 0.0;           // the whole search's time, as solve() measures it for reports
};

// A whole search from the level's start.
SolveResult solve(const LevelModel& model, const SolveOptions& options = {});

}  // namespace solver

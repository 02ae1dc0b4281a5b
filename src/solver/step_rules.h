#pragma once
// What one key press or one wait does to a search state, frame-exact where timers make the
// frames matter: every character that takes input steps, the steps end in the same frame and are
// resolved one after the other in the board's build order, and timer cubes run out in the frame
// and in the order in which the game's per-frame steps reach them.
// The game's own rules are the first copy (src/rules/, src/board/cube.*, src/player/): a rule
// changed there is changed here too, and tests/solver/step_rules_test.cpp, which plays both side
// by side, says where they part.

#include "solver/direction.h"
#include "solver/level_model.h"
#include "solver/search_state.h"

#include <vector>

namespace solver {

enum class Outcome : std::uint8_t {
    Continues,  // play goes on from the new state
    Won,
    Lost,       // a character fell, or a finish was reached with cubes left
    NoMove,     // no character takes input: the key does nothing
};

// Every character that takes input steps in `direction`; the step is over `model.step.frames`
// frames later, when the next key may come.
Outcome applyStep(const LevelModel& model, const SearchState& from, Direction direction, SearchState& to);

// `frames` frames without input.
Outcome applyWait(const LevelModel& model, const SearchState& from, int frames, SearchState& to);

// The waits worth trying from `state`: for each shown timer that nobody stands on, the shortest
// wait after which it runs out before the next step is resolved. Waiting changes nothing else, so
// any other wait only costs time. Ascending, without repeats.
std::vector<int> usefulWaits(const LevelModel& model, const SearchState& state);

// True when only finish cubes are left in the grid (hidden cubes count).
bool boardCleared(const LevelModel& model, const SearchState& state);

}  // namespace solver

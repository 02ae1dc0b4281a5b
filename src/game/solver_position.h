#pragma once
// The level in play as the solver sees it: the live board, its characters and its running timers
// turned into a state of the level's model, so that a search can start from wherever the player
// stands. The rules themselves live twice (src/rules with src/board and src/player, and
// src/solver); this only reads the game's side into the solver's terms.

#include "solver/level_model.h"
#include "solver/search_state.h"

#include <optional>

namespace board {
class Board;
}

namespace game {

// The state between steps as it stands now, for a key taken in the frame whose updates have not
// run yet: each timer's frames are counted from that frame's countdown on, at the frame time `dt`
// of the model's timing. `model` is the model of the level `board` was built from. Nothing when
// a character stands off the grid (it is falling: the level is lost).
std::optional<solver::SearchState> solverPosition(const solver::LevelModel& model, const board::Board& board, float dt);

// The frames a shown, released timer cube with `timeRemain` seconds left counts before the update
// in which it runs out, at the frame time `dt`: the cube's own countdown, step by step.
int countdownFramesLeft(float timeRemain, float dt);

}  // namespace game

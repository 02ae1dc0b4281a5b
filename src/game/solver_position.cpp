/*
 * Reads the live board into the bit sets and arrays of a solver state, using the model to know
 * which cells, groups, destinations and timers to look for. cubeAt and groupOpen answer for single
 * cells and link groups, and countdownFramesLeft turns seconds into frames. Nothing on the board
 * is changed. The model's width is used to find cells in the live grid, so model and board must be
 * of the same level.
 */
#include "game/solver_position.h"

#include "board/board.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "player/player.h"

namespace game {

namespace {

// A cube that has died counts as no cube, even while the grid still holds it.
board::Cube* cubeAt(const board::Board& board, int cell, int width) {
    if (!board.platformCubes) {
        return nullptr;
    }
    board::Cube* cube = board.platformCubes->at(cell / width, cell % width).get();
    return cube != nullptr && !cube->isDied ? cube : nullptr;
}

bool shown(const board::Cube& cube) { return cube.object().activeSelf(); }

// A link group is open once an arrival opened it: its cubes and characters show. A group none of
// whose cubes stands any more was opened (hidden cubes cannot be walked off), and one without
// cubes or characters left makes no difference either way.
bool groupOpen(const solver::LevelModel& model, const board::Board& board, int group) {
    bool anyStanding = false;
    for (int cell = 0; cell < model.cellCount; ++cell) {
        if (!model.groups[static_cast<std::size_t>(group)].cells.test(cell)) {
            continue;
        }
        if (const board::Cube* cube = cubeAt(board, cell, model.width)) {
            anyStanding = true;
            if (shown(*cube)) {
                return true;
            }
        }
    }
    // A hidden character keeps its group closed just as a hidden cube does, and one that shows is
    // enough to open it.
    for (std::size_t c = 0; c < model.characters.size() && c < board.playerCubes.size(); ++c) {
        if (model.characters[c].hiddenGroup != group) {
            continue;
        }
        if (const player::Player* character = board.playerCubes[c].get()) {
            anyStanding = true;
            if (character->object().activeSelf()) {
                return true;
            }
        }
    }
    return !anyStanding;
}

}  // namespace

// Subtracts step by step, since a division could round to a different count. With 0.05 left and a
// dt of 0.02, the time goes 0.03, 0.01, -0.01: 3 frames. A dt of zero or less gives 0 instead of
// looping forever.
int countdownFramesLeft(float timeRemain, float dt) {
    int frames = 0;
    // The cube takes dt off while time is left and runs out in the first update that finds none.
    while (timeRemain > 0.0f && dt > 0.0f) {
        timeRemain -= dt;
        ++frames;
    }
    return frames;
}

std::optional<solver::SearchState> solverPosition(const solver::LevelModel& model, const board::Board& board,
                                                  float dt) {
    solver::SearchState state;
    for (int cell = 0; cell < model.cellCount; ++cell) {
        if (!model.cubes.test(cell)) {
            continue;
        }
        if (const board::Cube* cube = cubeAt(board, cell, model.width)) {
            state.standing.set(cell);
            // A double below 2 health still stands, so its cell is set in both `standing` and
            // `damaged`.
            if (model.doubles.test(cell) && cube->cubeInfo.health < 2) {
                state.damaged.set(cell);
            }
        }
    }
    for (std::size_t g = 0; g < model.groups.size(); ++g) {
        if (groupOpen(model, board, static_cast<int>(g))) {
            // Group g is bit g: groups 0 and 2 open give 5.
            state.opened |= std::uint64_t{1} << g;
        }
    }
    for (std::size_t d = 0; d < model.destinations.size(); ++d) {
        for (const board::DeletedCube& record : board.deletedCubes) {
            if (record.cubeCode == board::kind::TRANSFER_DESTINATION && record.cubeNumber == model.destinations[d].number) {
                // Several deleted cubes with the same number set the same bit, so duplicates make
                // no difference.
                state.records |= std::uint64_t{1} << d;
            }
        }
    }
    for (std::size_t c = 0; c < model.characters.size(); ++c) {
        solver::CharacterState& character = state.characters[c];
        // The model's own cell stays in place when there is no live character to read.
        character.cell = static_cast<std::int16_t>(model.characters[c].cell);
        const player::Player* player = c < board.playerCubes.size() ? board.playerCubes[c].get() : nullptr;
        if (player == nullptr) {
            continue;
        }
        const int row = player->pInfo.x;
        const int column = player->pInfo.y;
        // Tested before the cell is computed, because a column off the grid would fold into
        // another row: on width 5, row 1, column 5 gives 10, which is row 2, column 0.
        if (row < 0 || row >= model.height || column < 0 || column >= model.width) {
            return std::nullopt;
        }
        character.cell = static_cast<std::int16_t>(row * model.width + column);
        character.locked = player->locked;
        character.finished = player->finished;
    }
    for (std::size_t t = 0; t < model.timers.size(); ++t) {
        const int cell = model.timers[t].cell;
        const board::Cube* cube = cubeAt(board, cell, model.width);
        // A timer that is gone or hidden is not counting, so its entry keeps the state's initial
        // value.
        if (cube == nullptr || !shown(*cube)) {
            continue;
        }
        // Before its intro is over a timer has not begun to count, so it gets the model's full
        // number of frames.
        state.timerLeft[t] = cube->introAnimationWaiting ? model.timers[t].frames
                                                         : countdownFramesLeft(cube->cubeInfo.timeRemain, dt);
    }
    return state;
}

}  // namespace game

#pragma once
// The steps of the attempt in play, each as the board, the characters and the level's outcome
// stood just before it, so that steps can be taken back one at a time to the level's start.
//
// A step is one swipe or key press: every character that starts walking in the same frame moves
// with it. Cubes are kept compactly, by cell: what a cube is never changes within a level, so its
// record is kept once per cell and each step holds only what a step can change (health, the
// timer's time left, shown or hidden, the double's changed look, the lock effect). A restore puts
// back what stood: a cube that is still standing as it stood is set right in place; one that broke,
// sank, crashed or was removed is made again from its template, at once, with no effect or sound.

#include "board/cube_info.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "player/player_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
namespace board {
class Board;
class Cube;
}  // namespace board
namespace player {
class Player;
}
namespace rules {
class GameRules;
}

namespace game {

// One cube standing when a step began.
struct CubeState {
    // Row-major cell of the grid.
    std::int32_t cell = 0;
    std::int32_t health = 1;
    float timeRemain = 0.0f;
    bool shown = true;
    bool changedLook = false;
    bool lockEffectShown = false;

    friend bool operator==(const CubeState&, const CubeState&) = default;
};

// One character when a step began. A character walking a step of its own then (out of step with
// the others) is kept on the cell that step began from, so no restore leaves anyone between cells.
struct CharacterState {
    // Where it stands, which a step still walking moves back to the cell it began from.
    player::PlayerInfo pInfo;
    engine::Vec3 localPosition{0.0f};
    float localRotationY = 0.0f;
    bool shown = true;
    // Its own fields that a step changes, in the order of the list they are kept and put back by
    // (`KEPT_CHARACTER_FIELDS`, play_history.cpp): locked, finished, iddlePlay, connectedCube,
    // connectedCubeCode, connectedCubeNumber.
    std::tuple<bool, bool, bool, bool, std::string, std::int32_t> kept;
};

// Everything a step can change, as it stood before the step.
struct StepSnapshot {
    std::vector<CubeState> cubes;
    std::vector<CharacterState> characters;
    std::vector<board::DeletedCube> deletedCubes;
    bool isGameOver = false;
    bool gameOverTextFading = false;
    float gameOverTextAlpha = 0.0f;
};

class PlayHistory final {
public:
    explicit PlayHistory(engine::Engine& engine) : engine_(engine) {}

    // Keeps the board as it stands as the start of a new step. Called by the first character to
    // start walking in a frame; the others starting in that frame (`frame`) move with it and add
    // nothing.
    void recordStep(const board::Board& board, const rules::GameRules& rules, std::uint64_t frame);
    // Puts the board back as it stood before the last step and forgets that step; false, touching
    // nothing, when no step was taken or the board is not the one the steps were taken on.
    bool undoStep(board::Board& board, rules::GameRules& rules);
    // A new attempt: a level built, restarted or left.
    void clear();

    // Steps taken in this attempt; an undone step no longer counts.
    int stepsTaken() const { return static_cast<int>(steps_.size()); }
    // The state before the last step, or nothing.
    const StepSnapshot* lastStep() const { return steps_.empty() ? nullptr : &steps_.back(); }

private:
    // What never changes within a level: the cube of each cell and the object that stands for it.
    struct CellRecord {
        std::optional<board::CubeInfo> cubeInfo;
        engine::Handle<board::Cube> cube;
    };

    StepSnapshot capture(const board::Board& board, const rules::GameRules& rules);
    void restoreCubes(board::Board& board, const StepSnapshot& snapshot);
    board::Cube* remakeCube(board::Board& board, std::int32_t cell, const CubeState& state);
    void restoreCharacters(board::Board& board, const StepSnapshot& snapshot);
    // The level's outcome as it stood: not lost, and the game-over text as it was.
    static void restoreOutcome(rules::GameRules& rules, const StepSnapshot& snapshot);
    player::Player* remakeCharacter(board::Board& board, player::Player* old);
    // Takes an object off the board at once; it is destroyed at the frame's end.
    void retire(engine::SceneObject& object);

    engine::Engine& engine_;

    std::vector<StepSnapshot> steps_;
    std::vector<CellRecord> cells_;
    std::int32_t rows_ = 0;
    std::int32_t columns_ = 0;
    std::optional<std::uint64_t> lastStepFrame_;
};

}  // namespace game

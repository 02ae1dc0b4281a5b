#pragma once
// A sound level as the solver sees it: what stands in each cell and what an arrival there does,
// the link groups that hide cubes and characters, transfers, removers, timers and the game's
// frame timing, all decoded once so that a search step is a few bit operations.
// The game's own rules are the first copy (src/rules/, src/board/cube.*, src/player/): a rule
// changed there is changed here too, and tests/solver/step_rules_test.cpp, which plays both side
// by side, says where they part.

#include "board/cube_kinds.h"
#include "data/level_do.h"
#include "solver/cell_bits.h"
#include "solver/direction.h"
#include "solver/timing.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solver {

inline constexpr int MAX_CHARACTERS = 8;
inline constexpr int MAX_GROUPS = 64;
inline constexpr int MAX_DESTINATION_NUMBERS = 64;
inline constexpr int MAX_TIMERS = 32;
// The grid position of a character that is off the board or nowhere on it.
inline constexpr int NO_CELL = -1;

using board::kind::Arrival;

// A state keeps one bit of wear per cube: a kind may take one or two departures.
static_assert(std::all_of(board::kind::CUBE_KINDS.begin(), board::kind::CUBE_KINDS.end(),
                          [](const board::kind::CubeKind& kind) { return kind.health == 1 || kind.health == 2; }));

struct CellModel {
    std::string code;        // the cell code as written
    std::string kind;        // "o", "f", ...; "o" under a character; "" for an empty cell
    std::int32_t number = 0;
    Arrival arrival = Arrival::Nothing;
    bool isDouble = false;   // takes two departures
    int hiddenGroup = -1;    // the link group that hides it until opened; -1: shown from the start
    int opens = -1;          // Arrival::Open: the group it opens, -1 when nothing is linked to it
    int removes = -1;        // Arrival::Remove: the remover group it empties, -1 when nothing is linked
    int transfer = -1;       // Arrival::Transfer: the destination group of its number, -1 when none
    int destination = -1;    // a "td": the destination group of its number
    int timer = -1;          // a counting timer cube: its index in LevelModel::timers
};

// Cubes and characters hidden behind one link, opened together by an arrival on a cube of the
// link's kind and number.
struct LinkGroup {
    std::string code;
    std::int32_t number = 0;
    bool openable = false;   // some arrival can ever open it
    CellBits cells;
    std::vector<int> timers;
};

// The "td" cubes of one number, first in board order first, and the transfers that lead there.
struct DestinationGroup {
    std::int32_t number = 0;
    std::vector<int> cells;
    CellBits destinations;
    CellBits transfers;
};

// The cubes linked to removers of one number, and those removers.
struct RemoverGroup {
    std::int32_t number = 0;
    CellBits removed;
    CellBits removers;
};

struct TimerModel {
    int cell = 0;
    // Frames from the first frame in which the cube counts to the frame in which it runs out.
    int frames = 0;
    float seconds = 0.0f;
};

struct CharacterModel {
    std::string code;
    int cell = 0;
    int hiddenGroup = -1;
};

struct LevelModel {
    int levelNumber = 0;
    int width = 0;
    int height = 0;
    int cellCount = 0;
    std::vector<CellModel> cells;
    std::vector<CharacterModel> characters;   // in board order, the game's list order
    std::vector<LinkGroup> groups;
    std::vector<DestinationGroup> destinations;
    std::vector<RemoverGroup> removers;
    std::vector<TimerModel> timers;

    CellBits cubes;            // cells where a cube is built, shown or hidden
    CellBits finishes;
    CellBits doubles;
    CellBits vanishing;        // counting timers that some time can show and run out
    CellBits hiddenForGood;    // cubes in groups nothing can open
    CellBits firstColumn;
    CellBits lastColumn;
    CellBits grid;             // every cell of the board

    // How long a step takes (Timing::stepTime).
    StepTime step;
    // Per cell and direction (cell * 4 + direction): the moving frames after which the character's
    // grid position names the destination (Timing::StepProfile).
    std::vector<std::uint64_t> atDestination;

    // Set when the level is beyond what the solver takes (no cells or too many, a cell code that
    // does not decode, or a platform so far out that the game's steps go astray); says why.
    std::optional<std::string> beyondSolver;

    // The neighbour of a cell, or NO_CELL beyond the board's edge.
    int neighbour(int cell, Direction direction) const {
        const int row = cell / width + rowStep(direction);
        const int column = cell % width + columnStep(direction);
        return row < 0 || row >= height || column < 0 || column >= width ? NO_CELL : row * width + column;
    }
    // The update order of the engine: the board creates each character just before its cube.
    static int cubeRank(int cell) { return 2 * cell + 1; }
    int characterRank(int character) const { return 2 * characters[static_cast<std::size_t>(character)].cell; }
};

// Builds the model of a level; `timing` gives the game's frames. A level the solver cannot take
// comes back with beyondSolver saying why, never as a throw.
LevelModel buildLevelModel(int levelNumber, const data::LevelDO& level, Timing& timing);

}  // namespace solver

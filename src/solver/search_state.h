#pragma once
// One moment of play between steps, as the solver keeps it: which cubes stand, which double cubes
// were left once, which link groups are open, which destinations broke, where each character is
// and whether it is locked or finished, and how long each shown timer has left. Packed into a few
// words per state for the table of seen states.

#include "solver/cell_bits.h"
#include "solver/level_model.h"

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

struct CharacterState {
    std::int16_t cell = 0;
    bool locked = false;
    bool finished = false;
};

struct SearchState {
    CellBits standing;          // cubes in the grid, shown or hidden
    CellBits damaged;           // double cubes walked off once
    std::uint64_t opened = 0;   // bit g: link group g is open
    std::uint64_t records = 0;  // bit d: a destination of group d broke under a character
    std::array<CharacterState, MAX_CHARACTERS> characters{};
    // Frames from the next step's first frame until a shown, standing timer runs out.
    std::array<std::int32_t, MAX_TIMERS> timerLeft{};

    bool open(int group) const { return group >= 0 && (opened >> group & 1u) != 0; }
};

// The state the level starts in.
SearchState initialState(const LevelModel& model);

// Inline: the step rules ask them for every character and cell they touch.
inline bool characterHidden(const LevelModel& model, const SearchState& state, int character) {
    const int group = model.characters[static_cast<std::size_t>(character)].hiddenGroup;
    return group >= 0 && !state.open(group);
}
// Whether the next key moves the character: shown, neither locked nor finished. The game's twin
// is player::Player::takesInput.
inline bool takesInput(const LevelModel& model, const SearchState& state, int character) {
    const CharacterState& at = state.characters[static_cast<std::size_t>(character)];
    return !characterHidden(model, state, character) && !at.locked && !at.finished;
}
inline bool cellHidden(const LevelModel& model, const SearchState& state, int cell) {
    const int group = model.cells[static_cast<std::size_t>(cell)].hiddenGroup;
    return group >= 0 && !state.open(group);
}

// The bit layout of a level's packed states.
class StateLayout {
public:
    explicit StateLayout(const LevelModel& model);

    std::size_t words() const { return words_; }
    void pack(const SearchState& state, std::uint64_t* out) const;
    SearchState unpack(const std::uint64_t* in) const;

private:
    const LevelModel& model_;
    std::vector<int> doubles_;
    int cellBits_ = 0;
    int positionBits_ = 0;
    std::size_t words_ = 0;
};

}  // namespace solver

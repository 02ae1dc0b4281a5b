/*
 * Translates a solver direction into the script key, the player's step vector and the change of
 * row and column, so a found move can be replayed and followed on the grid.
 */
#include "check/direction.h"

#include "player/player.h"

namespace check {

std::string_view directionName(Direction direction) { return app::keyName(keyOf(direction)); }

app::ScriptKey keyOf(Direction direction) {
    switch (direction) {
        case Direction::Left: return app::ScriptKey::Left;
        case Direction::Right: return app::ScriptKey::Right;
        case Direction::Up: return app::ScriptKey::Up;
        case Direction::Down: return app::ScriptKey::Down;
    }
    // Reached only by a value outside the four enumerators; it gives every path a result.
    return app::ScriptKey::Left;
}

engine::Vec3 stepOf(Direction direction) {
    switch (direction) {
        case Direction::Left: return player::Player::LEFT;
        case Direction::Right: return player::Player::RIGHT;
        case Direction::Up: return player::Player::FORWARD;
        case Direction::Down: return player::Player::BACK;
    }
    return player::Player::LEFT;
}

// Rows count downwards: from row 3, Up leads to row 2 and Down to row 4.
int rowStep(Direction direction) {
    switch (direction) {
        case Direction::Up: return -1;
        case Direction::Down: return 1;
        default: return 0;
    }
}

int columnStep(Direction direction) {
    switch (direction) {
        case Direction::Left: return -1;
        case Direction::Right: return 1;
        default: return 0;
    }
}

}  // namespace check

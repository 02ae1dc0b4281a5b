#pragma once
// The four steps a key or swipe asks for, named after the arrow keys (up is a step forward, row - 1).

#include <array>
#include <cstdint>
#include <string_view>

namespace solver {

enum class Direction : std::uint8_t { Left, Right, Up, Down };

inline constexpr std::array<Direction, 4> DIRECTIONS = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};

// The name of the arrow key ("left", "right", "up", "down"), as the game's scripts write it.
std::string_view directionName(Direction direction);
// Inline: every step of the search asks them for every character.
constexpr int rowStep(Direction direction) {
    return direction == Direction::Up ? -1 : direction == Direction::Down ? 1 : 0;
}
constexpr int columnStep(Direction direction) {
    return direction == Direction::Left ? -1 : direction == Direction::Right ? 1 : 0;
}

}  // namespace solver

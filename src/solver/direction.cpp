/*
 * Maps a direction to its key name through a switch; a value outside the enumerators gives "left".
 */
#include "solver/direction.h"

namespace solver {

std::string_view directionName(Direction direction) {
    switch (direction) {
        case Direction::Left: return "left";
        case Direction::Right: return "right";
        case Direction::Up: return "up";
        case Direction::Down: return "down";
    }
    return "left";
}

}  // namespace solver

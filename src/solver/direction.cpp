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

}  // namespace solver

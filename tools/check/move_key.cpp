/*
 * Turns a solver direction into the arrow key of the same name, so that a found solution can be
 * played as key presses.
 */
#include "check/move_key.h"

namespace check {

app::ScriptKey keyOf(solver::Direction direction) {
    switch (direction) {
        case solver::Direction::Left: return app::ScriptKey::Left;
        case solver::Direction::Right: return app::ScriptKey::Right;
        case solver::Direction::Up: return app::ScriptKey::Up;
        case solver::Direction::Down: return app::ScriptKey::Down;
    }
    return app::ScriptKey::Left;
}

}  // namespace check

/*
 * Gathers presses and releases into a pending snapshot between frames, while the pointer's state
 * lives apart and outlasts each take.
 */
#include "frontend/pointer_input.h"

namespace frontend {

void PointerInput::press(glm::vec2 position) {
    snapshot_.primaryWentDown = true;
    snapshot_.primaryDownPosition = position;
    pointer_.held = true;
    pointer_.position = position;
}

void PointerInput::release(glm::vec2 position) {
    snapshot_.primaryWentUp = true;
    snapshot_.primaryUpPosition = position;
    pointer_.held = false;
    pointer_.position = position;
}

engine::InputSnapshot PointerInput::take() {
    engine::InputSnapshot taken = snapshot_;
    taken.primaryHeld = pointer_.held;
    taken.primaryPosition = pointer_.position;
    // Clears the press and release flags so they are reported once; a button still down stays held
    // through pointer_.
    snapshot_ = engine::InputSnapshot{};
    return taken;
}

}  // namespace frontend

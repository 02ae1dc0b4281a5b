#pragma once
// One frame's input as a platform's events build it: the primary button's presses and releases,
// where the pointer is, and whatever keys the platform adds to the same snapshot.

#include "frontend/ui_pointer.h"

#include "engine/input.h"

#include <glm/vec2.hpp>

namespace frontend {

class PointerInput final {
public:
    void press(glm::vec2 position);
    void release(glm::vec2 position);
    void move(glm::vec2 position) { pointer_.position = position; }

    // The snapshot being gathered, for keys and pads.
    engine::InputSnapshot& pending() { return snapshot_; }
    const PointerState& pointer() const { return pointer_; }
    // This frame's input with the pointer as it stands; the next frame starts empty.
    engine::InputSnapshot take();

private:
    engine::InputSnapshot snapshot_;
    PointerState pointer_;
};

}  // namespace frontend

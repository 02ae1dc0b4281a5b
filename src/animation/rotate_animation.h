#pragma once
// Rotation settings a decoration carries; nothing acts on them, so the object never turns.

#include "engine/component.h"

namespace animation {

class RotateAnimation final : public engine::Component {
public:
    using Component::Component;

    // Offered to the scene in the range 0 to 100.
    float speed = 10.0f;
    float delay = 0.0f;
    bool clockWise = true;
    bool reverse = false;
    bool endless = true;
};

}  // namespace animation

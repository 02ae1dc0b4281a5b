#pragma once
// How the front end looks at the scene from the camera's object: projection and background.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera final : public Component {
public:
    using Component::Component;

    // Vertical angle in degrees, for a perspective camera.
    float fieldOfView = 30.0f;
    // What the screen shows where nothing is drawn.
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool orthographic = true;
    // Half the height of the view in world units, for an orthographic camera.
    float orthographicSize = 5.0f;
};

}  // namespace engine

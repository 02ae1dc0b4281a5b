#pragma once
// The light and sky every 3D pass shares, so shadows, fog and the background agree.

#include "engine/math.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace frontend::gl {

struct SceneLook {
    // Toward the light, in world space: from above and the screen's upper left.
    glm::vec3 toLight{-0.48f, 1.0f, 0.2f};
    // The sky's colour at the top and bottom of the screen.
    glm::vec4 skyTop{0.0f};
    glm::vec4 skyBottom{0.0f};
    // Where the soft shadows fall: a plane under the floating board.
    float groundHeight = -1.8f;
};

// The sky drawn behind the scene, shaded around the camera's clear colour.
SceneLook sceneLookFor(const engine::Color& clearColor);

}  // namespace frontend::gl

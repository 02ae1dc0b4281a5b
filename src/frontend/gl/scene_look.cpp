#include "frontend/gl/scene_look.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace frontend::gl {

SceneLook sceneLookFor(const engine::Color& clearColor) {
    SceneLook look;
    look.toLight = glm::normalize(look.toLight);
    const glm::vec3 base(clearColor.r, clearColor.g, clearColor.b);
    // Lighter toward the top, deeper toward the bottom: a sky with some height to it.
    look.skyTop = glm::vec4(glm::min(base * 1.25f + glm::vec3(0.05f, 0.06f, 0.1f), glm::vec3(1.0f)), 1.0f);
    look.skyBottom = glm::vec4(base * 0.55f, 1.0f);
    return look;
}

}  // namespace frontend::gl

#include "frontend/gl/board_view.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace frontend::gl {

namespace {

// How steeply the camera looks down, in degrees above the horizon.
constexpr float ELEVATION_DEGREES = 50.0f;
// Room left around the framed box, as a share of the view.
constexpr float FIT_MARGIN = 1.18f;
// The smallest view, so a lone cube does not fill the screen.
constexpr float MIN_HALF_HEIGHT = 2.0f;
constexpr float CAMERA_DISTANCE = 60.0f;
constexpr float NEAR_PLANE = 0.5f;
constexpr float FAR_PLANE = 160.0f;
// How fast the frame follows the board: the share of the way covered per second, as a rate.
constexpr float FOLLOW_RATE = 4.0f;

// The board's world is left-handed (x right, y up, z away from the viewer seen from the front, as
// the game's design assumes); OpenGL's is right-handed. Mirroring z before the view fixes both.
const glm::mat4 MIRROR_Z = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

// The camera's gaze in mirrored space: toward +x and -z (world +x and +z), and down.
glm::vec3 gazeMirrored() {
    const float elevation = glm::radians(ELEVATION_DEGREES);
    const glm::vec3 horizontal = glm::normalize(glm::vec3(1.0f, 0.0f, -1.0f));
    return glm::normalize(horizontal * std::cos(elevation) + glm::vec3(0.0f, -std::sin(elevation), 0.0f));
}

glm::mat4 viewLookingAt(const glm::vec3& target) {
    const glm::vec3 mirroredTarget(target.x, target.y, -target.z);
    const glm::vec3 eye = mirroredTarget - gazeMirrored() * CAMERA_DISTANCE;
    return glm::lookAt(eye, mirroredTarget, glm::vec3(0.0f, 1.0f, 0.0f)) * MIRROR_Z;
}

glm::vec3 mirrored(const glm::vec3& direction) { return {direction.x, direction.y, -direction.z}; }

}  // namespace

void Bounds::add(const glm::vec3& point) {
    if (empty) {
        min = point;
        max = point;
        empty = false;
        return;
    }
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::add(const Bounds& other) {
    if (!other.empty) {
        add(other.min);
        add(other.max);
    }
}

ViewFit fitBox(const Bounds& box, float aspect) {
    if (box.empty) {
        return {};
    }
    const glm::vec3 centre = box.centre();
    const glm::mat4 view = viewLookingAt(centre);
    glm::vec2 low(0.0f);
    glm::vec2 high(0.0f);
    bool first = true;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) != 0 ? box.max.x : box.min.x, (corner & 2) != 0 ? box.max.y : box.min.y,
                              (corner & 4) != 0 ? box.max.z : box.min.z);
        const glm::vec4 seen = view * glm::vec4(point, 1.0f);
        const glm::vec2 flat(seen.x, seen.y);
        low = first ? flat : glm::min(low, flat);
        high = first ? flat : glm::max(high, flat);
        first = false;
    }
    // Centre the box's picture, not the box: from above, its top shows more than its bottom.
    const glm::mat4 inverse = glm::inverse(view);
    const glm::vec2 middle = (low + high) * 0.5f;
    const glm::vec3 shift = glm::vec3(inverse * glm::vec4(middle, 0.0f, 0.0f));
    const glm::vec2 extent = (high - low) * 0.5f;
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    const float halfHeight = std::max(MIN_HALF_HEIGHT, std::max(extent.y, extent.x / safeAspect) * FIT_MARGIN);
    return {centre + shift, halfHeight};
}

ViewFit approach(const ViewFit& current, const ViewFit& goal, float dt) {
    const float share = 1.0f - std::exp(-FOLLOW_RATE * std::max(dt, 0.0f));
    return {current.target + (goal.target - current.target) * share,
            current.halfHeight + (goal.halfHeight - current.halfHeight) * share};
}

BoardView makeBoardView(const ViewFit& fit, const ViewLens& lens, float aspect, float viewportHeight) {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    BoardView result;
    result.view = viewLookingAt(fit.target);
    if (lens.orthographic) {
        const float h = fit.halfHeight;
        result.projection = glm::ortho(-h * safeAspect, h * safeAspect, -h, h, NEAR_PLANE, FAR_PLANE);
    } else {
        // Stand back so that the fitted height fills the lens at the target's depth.
        const float fov = glm::radians(std::clamp(lens.fieldOfView, 5.0f, 120.0f));
        const float distance = fit.halfHeight / std::tan(fov * 0.5f);
        const glm::vec3 mirroredTarget(fit.target.x, fit.target.y, -fit.target.z);
        const glm::vec3 eye = mirroredTarget - gazeMirrored() * distance;
        result.view = glm::lookAt(eye, mirroredTarget, glm::vec3(0.0f, 1.0f, 0.0f)) * MIRROR_Z;
        result.projection = glm::perspective(fov, safeAspect, std::max(0.05f, distance * 0.02f), distance * 4.0f);
    }
    result.viewProjection = result.projection * result.view;
    // The rows of the rotation are the screen axes in mirrored space.
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), gazeMirrored(), glm::vec3(0.0f, 1.0f, 0.0f));
    result.right = mirrored(glm::vec3(rotation[0][0], rotation[1][0], rotation[2][0]));
    result.up = mirrored(glm::vec3(rotation[0][1], rotation[1][1], rotation[2][1]));
    result.forward = mirrored(gazeMirrored());
    result.pixelsPerUnit = viewportHeight / (2.0f * fit.halfHeight);
    return result;
}

}  // namespace frontend::gl

#pragma once
// Where the camera stands: above the board, turned 45 degrees so that screen up-right is +x and
// screen up-left is +z, framing a box of the world.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace frontend::gl {

// An axis-aligned box of the world; empty until a point is added.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void add(const glm::vec3& point);
    void add(const Bounds& other);
    glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// What the camera frames: the point it looks at and half the height of the view, in world units.
struct ViewFit {
    glm::vec3 target{0.0f};
    float halfHeight = 5.0f;
};

struct ViewLens {
    bool orthographic = true;
    // Vertical angle in degrees, for a perspective lens.
    float fieldOfView = 30.0f;
};

struct BoardView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    // World directions of the screen's right and up and of the camera's gaze.
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Screen pixels per world unit at the target's depth.
    float pixelsPerUnit = 1.0f;
};

// The view that shows `box` whole on a screen of that aspect (width / height), with a margin.
ViewFit fitBox(const Bounds& box, float aspect);
// Moves `current` toward `goal` over dt seconds, so the frame follows a changing board smoothly.
ViewFit approach(const ViewFit& current, const ViewFit& goal, float dt);
BoardView makeBoardView(const ViewFit& fit, const ViewLens& lens, float aspect, float viewportHeight);

}  // namespace frontend::gl

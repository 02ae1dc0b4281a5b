#pragma once
// What a frame would show, as two hashes: one of what is in ambient motion (the drifting stars,
// see engine::SceneObject::ambientMotion) and one of everything else. A frame whose hashes equal
// those of the last frame drawn shows the same pixels, so a still screen need not be drawn again.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace frontend::gl {

struct FrameFingerprint {
    std::uint64_t steady = 0;
    std::uint64_t ambient = 0;
    friend bool operator==(const FrameFingerprint&, const FrameFingerprint&) = default;
};

// Of the draw list, its canvases' interface (what layout reads and what it last wrote), where the
// camera stands, and the frame's size, scale and pressed button.
FrameFingerprint fingerprintOf(const DrawList& list, const ViewFit& fit, glm::vec2 viewport, float uiScale,
                               const engine::SceneObject* pressedButton);

}  // namespace frontend::gl

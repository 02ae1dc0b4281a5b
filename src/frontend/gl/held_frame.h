#pragma once
// The box the camera frames while one board is in play. It grows to take in whatever appears (a
// new section, cubes rising to crash) but keeps its size as cubes sink away, so the view does not
// zoom in on the last few cubes. It starts afresh once every object it began with is gone: the
// board was cleared for another level.

#include "frontend/gl/board_view.h"

#include "engine/handle.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace frontend::gl {

class HeldFrame final {
public:
    // The box to frame this frame, given what the board's meshes cover now (`current`) and the
    // board's root object (null: nothing is held, `current` is framed as it is).
    Bounds update(const Bounds& current, const engine::SceneObject* board);

private:
    bool boardReplaced() const;

    std::vector<engine::Handle<engine::SceneObject>> parts_;
    Bounds held_;
};

}  // namespace frontend::gl

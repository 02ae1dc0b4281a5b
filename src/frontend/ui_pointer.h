#pragma once
// What the pointer does to the interface's looks between clicks: which button is held down (drawn
// pressed). Clicks and the dragging of lists are the engine's.

#include "engine/handle.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class SceneObject;
}

namespace frontend {

// Where the primary pointer is now, for the interface's pressed looks and dragging.
struct PointerState {
    bool held = false;
    glm::vec2 position{0.0f};
};

class UiPointer final {
public:
    // Follows the pointer over the given canvases; positions are in pixels, `uiScale` pixels to a unit.
    void update(const std::vector<engine::SceneObject*>& canvases, const PointerState& pointer,
                const engine::InputSnapshot& input, float uiScale);
    // The button the pointer went down on, while it is held over it and no list is being dragged
    // from under it; nullptr otherwise.
    const engine::SceneObject* pressedButton() const;

private:
    engine::Handle<engine::SceneObject> pressed_;
    bool overPressed_ = false;
    // The list the press began on, whose drag takes the press away from its button.
    engine::Handle<engine::ScrollView> scroll_;
};

}  // namespace frontend

#pragma once
// What the pointer does to the interface's looks between clicks: which button is held down (drawn
// pressed). Clicks and the dragging of lists are the engine's.

#include "frontend/sdl/input_translator.h"

#include "engine/handle.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace frontend::sdl {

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

}  // namespace frontend::sdl

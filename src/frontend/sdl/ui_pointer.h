#pragma once
// What the pointer does to the interface between clicks: which button is held down (drawn pressed)
// and the horizontal drag of a scroll view's content. Clicks themselves are the engine's.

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
    // The button the pointer went down on, while it is held over it; nullptr otherwise.
    const engine::SceneObject* pressedButton() const;

private:
    engine::Handle<engine::SceneObject> pressed_;
    bool overPressed_ = false;
    engine::Handle<engine::ScrollView> scroll_;
    float dragStartX_ = 0.0f;
    float scrollStart_ = 0.0f;
    bool dragging_ = false;
};

// The topmost active scroll view under a canvas point, or nullptr.
engine::ScrollView* scrollViewAt(engine::SceneObject& canvas, engine::Vec2 point);

}  // namespace frontend::sdl

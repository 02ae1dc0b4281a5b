/*
 * Remembers the button and the list under a press and works out, update by update, whether that
 * button should look pressed. Scrolling is left to the list, which is merely asked whether it is
 * gliding or being dragged. The answer is stored for pressedButton, so it is as fresh as the
 * latest update.
 */
#include "frontend/ui_pointer.h"

#include "engine/scene_object.h"

namespace frontend {

namespace {

// The last canvas with a hit wins, so the order of the vector decides between overlapping
// canvases.
engine::Button* buttonOver(const std::vector<engine::SceneObject*>& canvases, engine::Vec2 point) {
    engine::Button* found = nullptr;
    for (engine::SceneObject* canvas : canvases) {
        if (engine::Button* button = engine::buttonAt(*canvas, point)) {
            found = button;
        }
    }
    return found;
}

engine::ScrollView* scrollOver(const std::vector<engine::SceneObject*>& canvases, engine::Vec2 point) {
    engine::ScrollView* found = nullptr;
    for (engine::SceneObject* canvas : canvases) {
        if (engine::ScrollView* scroll = engine::scrollViewAt(*canvas, point)) {
            found = scroll;
        }
    }
    return found;
}

}  // namespace

void UiPointer::update(const std::vector<engine::SceneObject*>& canvases, const PointerState& pointer,
                       const engine::InputSnapshot& input, float uiScale) {
    const float scale = uiScale > 0.0f ? uiScale : 1.0f;
    if (input.primaryWentDown) {
        const engine::Vec2 point = input.primaryDownPosition / scale;
        // The list is looked up before the button, because whether it is gliding decides if a
        // button is taken at all.
        engine::ScrollView* scroll = scrollOver(canvases, point);
        scroll_ = scroll != nullptr ? engine::handleOf(*scroll) : engine::Handle<engine::ScrollView>{};
        // A press that catches a gliding list only stops it (the engine clicks nothing), so no
        // button under it looks pressed.
        engine::Button* button = scroll != nullptr && scroll->gliding() ? nullptr : buttonOver(canvases, point);
        pressed_ = button != nullptr ? button->object().handle() : engine::Handle<engine::SceneObject>{};
    }
    const engine::ScrollView* scroll = scroll_.get();
    const bool dragging = scroll != nullptr && scroll->dragging();
    const engine::SceneObject* pressed = pressed_.get();
    // Sliding off the button clears the pressed look and sliding back restores it, since pressed_
    // is kept until the release.
    const engine::Button* under = pointer.held && !dragging ? buttonOver(canvases, pointer.position / scale) : nullptr;
    overPressed_ = pressed != nullptr && under != nullptr && &under->object() == pressed;
    if (!pointer.held) {
        pressed_ = {};
        scroll_ = {};
    }
}

// The handle is resolved again here, so the result can be null even when the last update found the
// pointer over the button.
const engine::SceneObject* UiPointer::pressedButton() const { return overPressed_ ? pressed_.get() : nullptr; }

}  // namespace frontend

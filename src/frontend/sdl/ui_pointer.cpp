/*
 * Tracks a press from its first frame to its release, to tell which button looks pressed and to
 * scroll a list sideways by dragging. The update notes the button and the list under the press,
 * moves the list while the pointer is held, and then checks whether the pointer is still over the
 * same button. What pressedButton answers is the result of the latest update.
 */
#include "frontend/sdl/ui_pointer.h"

#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>

namespace frontend::sdl {

namespace {

// User-interface units the pointer must move before a press becomes a drag.
constexpr float DRAG_THRESHOLD = 10.0f;

// Parents are visited before their children and siblings in order, so the last hit is the one
// kept. An inactive object hides its whole subtree, but children are searched even when the point
// lies outside their parent.
void findScrollView(engine::SceneObject& object, engine::Vec2 point, engine::ScrollView*& topmost) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* scroll = object.getComponent<engine::ScrollView>(); scroll != nullptr && scroll->enabled()) {
        const auto* rect = object.getComponent<engine::UiRect>();
        if (rect != nullptr && rect->contains(point)) {
            topmost = scroll;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        findScrollView(object.child(i), point, topmost);
    }
}

// A later canvas overrides an earlier one, so the order of the vector decides which button wins.
engine::Button* buttonOver(const std::vector<engine::SceneObject*>& canvases, engine::Vec2 point) {
    engine::Button* found = nullptr;
    for (engine::SceneObject* canvas : canvases) {
        if (engine::Button* button = engine::buttonAt(*canvas, point)) {
            found = button;
        }
    }
    return found;
}

}  // namespace

engine::ScrollView* scrollViewAt(engine::SceneObject& canvas, engine::Vec2 point) {
    engine::ScrollView* topmost = nullptr;
    // The walk below checks objects from the canvas down; an inactive ancestor above the canvas is
    // ruled out here.
    if (canvas.activeInHierarchy()) {
        findScrollView(canvas, point, topmost);
    }
    return topmost;
}

void UiPointer::update(const std::vector<engine::SceneObject*>& canvases, const PointerState& pointer,
                       const engine::InputSnapshot& input, float uiScale) {
    const float scale = uiScale > 0.0f ? uiScale : 1.0f;
    if (input.primaryWentDown) {
        const engine::Vec2 point = input.primaryDownPosition / scale;
        engine::Button* button = buttonOver(canvases, point);
        pressed_ = button != nullptr ? button->object().handle() : engine::Handle<engine::SceneObject>{};
        engine::ScrollView* scroll = nullptr;
        for (engine::SceneObject* canvas : canvases) {
            if (engine::ScrollView* found = scrollViewAt(*canvas, point)) {
                scroll = found;
            }
        }
        scroll_ = scroll != nullptr ? engine::handleOf(*scroll) : engine::Handle<engine::ScrollView>{};
        dragStartX_ = point.x;
        scrollStart_ = scroll != nullptr ? scroll->horizontalNormalizedPosition : 0.0f;
        dragging_ = false;
    }
    const engine::Vec2 point = pointer.position / scale;
    if (pointer.held) {
        if (engine::ScrollView* scroll = scroll_.get()) {
            const engine::UiRect* view = scroll->object().getComponent<engine::UiRect>();
            const engine::UiRect* content = scroll->content.get();
            const float moved = point.x - dragStartX_;
            // Once past the threshold the drag stays on, even if the pointer comes back to where
            // it started.
            dragging_ = dragging_ || std::fabs(moved) > DRAG_THRESHOLD;
            if (dragging_ && view != nullptr && content != nullptr) {
                // With a press at x 300 and a start position of 0.5, moving to 250 over an
                // overflow of 200 gives 0.5 + 50 / 200 = 0.75. Content no wider than its view has
                // nowhere to scroll, and the check also avoids a division by zero.
                const float overflow = content->laidOutSize.x - view->laidOutSize.x;
                if (overflow > 0.0f) {
                    // The content follows the finger: dragging left shows more of its right end.
                    scroll->horizontalNormalizedPosition = std::clamp(scrollStart_ - moved / overflow, 0.0f, 1.0f);
                }
            }
        }
    }
    const engine::SceneObject* pressed = pressed_.get();
    const engine::Button* under = pointer.held && !dragging_ ? buttonOver(canvases, point) : nullptr;
    overPressed_ = pressed != nullptr && under != nullptr && &under->object() == pressed;
    // This also covers a press and release within one frame: the press was noted above and is
    // dropped again here.
    if (!pointer.held) {
        pressed_ = {};
        scroll_ = {};
        dragging_ = false;
    }
}

const engine::SceneObject* UiPointer::pressedButton() const { return overPressed_ ? pressed_.get() : nullptr; }

}  // namespace frontend::sdl

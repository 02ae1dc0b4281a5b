#include "engine/ui.h"

#include "engine/scene_object.h"

namespace engine {

Vec2 UiRect::parentRelativeSize(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }

void UiRect::setSize(const Vec2& newSize) {
    // With both anchors on one point the size is the delta; a stretched rectangle keeps its span.
    const Vec2 span = laidOutSize - sizeDelta;
    sizeDelta = newSize - span;
    laidOutSize = newSize;
}

void Button::click() {
    if (!clickable) {
        return;
    }
    // A handler may add handlers (or rebuild the screen); run those present at the press.
    const auto handlers = clickHandlers_;
    for (const auto& handler : handlers) {
        handler();
    }
}

void layoutUi(SceneObject& root, Vec2 rootSize) {
    Vec2 size = rootSize;
    if (auto* rect = root.getComponent<UiRect>()) {
        rect->laidOutSize = rect->parentRelativeSize(rootSize);
        size = rect->laidOutSize;
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        layoutUi(root.child(i), size);
    }
}

}  // namespace engine

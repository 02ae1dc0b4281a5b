/*
 * Places interface rectangles from the root down, and finds the button or scroll view under a
 * point. Layout passes each rectangle's origin and size to its children and stores them in the
 * UiRect, where setSize and the scroll view's drag read them later, so layoutUi has to run before
 * those. Both searches walk the tree in the order of layout and let a later hit replace an earlier
 * one.
 */
#include "engine/ui.h"

#include "engine/scene_object.h"

#include <algorithm>

namespace engine {

Vec2 UiRect::parentRelativeSize(Vec2 parentSize) const {
    // In a parent 800 wide, anchors at 0.25 and 0.75 with a delta of -20 give 400 - 20 = 380. A
    // maxSize of 0 sets no limit on that axis.
    Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    for (int axis = 0; axis < 2; ++axis) {
        if (maxSize[axis] > 0.0f) {
            size[axis] = std::min(size[axis], maxSize[axis]);
        }
    }
    return size;
}

void UiRect::setSize(const Vec2& newSize) {
    // With both anchors on one point the size is the delta; a stretched rectangle keeps its span.
    const Vec2 span = laidOutSize - sizeDelta;
    // A laid out width of 380 with a delta of -20 means a span of 400, so a new width of 500
    // stores a delta of 100.
    sizeDelta = newSize - span;
    // Kept in step with the delta, so that a second call before the next layout finds the same
    // span.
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

namespace {

void layoutChildren(SceneObject& object, Vec2 origin, Vec2 size, float worldUnit);

// `worldUnit`: interface units per world unit, by which an object's own position moves its
// rectangle (0: positions do not move the interface).
void layoutObject(SceneObject& object, Vec2 parentOrigin, Vec2 parentSize, float worldUnit) {
    Vec2 origin = parentOrigin;
    Vec2 size = parentSize;
    // An object without a rectangle hands its parent's origin and size on to its children.
    if (auto* rect = object.getComponent<UiRect>()) {
        size = rect->parentRelativeSize(parentSize);
        const Vec2 anchorMin = parentOrigin + parentSize * rect->anchorMin;
        const Vec2 anchorMax = parentOrigin + parentSize * rect->anchorMax;
        const Vec2 reference = anchorMin + (anchorMax - anchorMin) * rect->pivot;
        // With a parent 800 wide at 0, both anchors and the pivot at 0.5, a width of 100 and an
        // anchored position of 10, the left edge is 400 + 10 - 50 = 360.
        origin = reference + rect->anchoredPosition - size * rect->pivot +
                 Vec2(object.localPosition.x, object.localPosition.y) * worldUnit;
        rect->laidOutSize = size;
        rect->laidOutOrigin = origin;
    }
    if (auto* scroll = object.getComponent<ScrollView>()) {
        if (UiRect* content = scroll->content.get()) {
            // The content's left edge slides from the view's left edge (0) to where its right edge
            // meets the view's right edge (1).
            const float overflow = std::max(0.0f, content->laidOutSize.x - size.x);
            // Horizontal anchors and pivot are overwritten, so that the offset below counts from
            // the left edge. A content 1000 wide in a view of 400, at position 0.5, gets -300.
            content->anchorMin = Vec2(0.0f, content->anchorMin.y);
            content->anchorMax = Vec2(0.0f, content->anchorMax.y);
            content->pivot = Vec2(0.0f, content->pivot.y);
            content->anchoredPosition.x = -overflow * std::clamp(scroll->horizontalNormalizedPosition, 0.0f, 1.0f);
        }
    }
    layoutChildren(object, origin, size, worldUnit);
}

void layoutChildren(SceneObject& object, Vec2 origin, Vec2 size, float worldUnit) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        layoutObject(object.child(i), origin, size, worldUnit);
    }
}

// From the nearest canvas at or above `object`.
float worldUnitOf(const SceneObject& object, Vec2 canvasSize) {
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        if (const auto* canvas = at->getComponent<UiCanvas>()) {
            // A canvas 1080 high showing 10 world units gives 108. Zero or less turns the effect
            // off and avoids the division.
            return canvas->worldUnitsHigh > 0.0f ? canvasSize.y / canvas->worldUnitsHigh : 0.0f;
        }
    }
    return 0.0f;
}

// Children are visited after their parent and siblings in order, so the last hit is the topmost.
// An inactive object hides its whole branch, while a disabled or unclickable button lets one
// beneath it be found.
void findButtonAt(SceneObject& object, Vec2 point, Button*& topmost) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* button = object.getComponent<Button>()) {
        const auto* rect = object.getComponent<UiRect>();
        if (button->enabled() && button->clickable && rect != nullptr && rect->contains(point)) {
            topmost = button;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        findButtonAt(object.child(i), point, topmost);
    }
}

void findScrollViewAt(SceneObject& object, Vec2 point, ScrollView*& topmost) {
    if (!object.activeSelf()) {
        return;
    }
    if (auto* scroll = object.getComponent<ScrollView>(); scroll != nullptr && scroll->enabled()) {
        const auto* rect = object.getComponent<UiRect>();
        if (rect != nullptr && rect->contains(point)) {
            topmost = scroll;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        findScrollViewAt(object.child(i), point, topmost);
    }
}

}  // namespace

void layoutUi(SceneObject& root, Vec2 rootSize) {
    layoutObject(root, Vec2(0.0f), rootSize, worldUnitOf(root, rootSize));
}

Button* buttonAt(SceneObject& root, Vec2 point) {
    Button* topmost = nullptr;
    // The walk checks each object's own flag, so inactive parents above the root must be ruled out
    // here.
    if (root.activeInHierarchy()) {
        findButtonAt(root, point, topmost);
    }
    return topmost;
}

ScrollView* scrollViewAt(SceneObject& root, Vec2 point) {
    ScrollView* topmost = nullptr;
    if (root.activeInHierarchy()) {
        findScrollViewAt(root, point, topmost);
    }
    return topmost;
}

}  // namespace engine

#pragma once
// User-interface elements on scene objects: layout rectangles, element alpha, text.
// The engine keeps their state; the front end lays them out and draws them.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/picture.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A rectangle anchored inside its parent's rectangle, in user-interface units.
class UiRect final : public Component {
public:
    using Component::Component;

    // Anchor points inside the parent, 0..1 on each axis (0, 0 bottom left; 1, 1 top right).
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    // The rectangle's own reference point, 0..1 of its size.
    Vec2 pivot{0.5f};
    // Offset of the pivot from the anchors' reference point.
    Vec2 anchoredPosition{0.0f};
    // Size added to the anchors' span (the whole size when both anchors coincide).
    Vec2 sizeDelta{100.0f, 100.0f};
    // The most the laid-out size may be on each axis (0: no limit): a stretched card that fills a
    // phone's width but keeps a readable width on a wide screen.
    Vec2 maxSize{0.0f};

    // The laid-out width and height, known once the front end (or the scene) has laid out the tree.
    Vec2 size() const { return laidOutSize; }
    float width() const { return laidOutSize.x; }
    void setSize(const Vec2& newSize);
    Vec2 parentRelativeSize(Vec2 parentSize) const;

    // Written by layout: the rectangle's size, and its bottom-left corner on the canvas (y up),
    // in user-interface units.
    Vec2 laidOutSize{100.0f, 100.0f};
    Vec2 laidOutOrigin{0.0f};

    bool contains(Vec2 point) const {
        return point.x >= laidOutOrigin.x && point.y >= laidOutOrigin.y && point.x <= laidOutOrigin.x + laidOutSize.x &&
               point.y <= laidOutOrigin.y + laidOutSize.y;
    }
    Vec2 centre() const { return laidOutOrigin + laidOutSize * 0.5f; }
};

// The overall opacity of a user-interface element and its children (0 transparent, 1 opaque).
class UiAlpha final : public Component {
public:
    using Component::Component;
    float alpha = 1.0f;
};

enum class TextAlignment { Left, Center, Right };

// Marks the root of an interface: a canvas that fills the screen. One behind the world is drawn
// before the 3D scene (the sky behind the board), the others over it.
class UiCanvas final : public Component {
public:
    using Component::Component;
    bool behindWorld = false;
    // How many world units the canvas's height spans, for objects moved by their own position
    // (an animation that moves a text by world units); 0: positions do not move the interface.
    float worldUnitsHigh = 0.0f;
};

// A line or paragraph of text shown in the interface.
class UiText final : public Component {
public:
    using Component::Component;
    std::string text;
    float fontSize = 32.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
};

// A picture in the interface, tinted by its colour (the colour's alpha is the picture's own).
class UiImage final : public Component {
public:
    using Component::Component;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Picture picture = Picture::None;
    void setAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }
};

// A pressable control. Clicks reach the handlers only while it is clickable.
class Button final : public Component {
public:
    using Component::Component;
    bool clickable = true;
    // Chosen by the keys or a gamepad for the select button to press; the front end marks it.
    bool focused = false;
    void addClickHandler(std::function<void()> handler) { clickHandlers_.push_back(std::move(handler)); }
    // A press and release on the button: runs the handlers in the order they were added.
    void click();

private:
    std::vector<std::function<void()>> clickHandlers_;
};

// A horizontally scrolling list whose content is wider than the view. The primary pointer drags
// it; let go while moving, it glides on and slows down as any touch list does, all in game time.
class ScrollView final : public Component {
public:
    using Component::Component;
    // 0 shows the content's left end, 1 its right end.
    float horizontalNormalizedPosition = 0.0f;
    Handle<UiRect> content;
    // Interface units the pointer must move before a press becomes a drag (see Engine::slopPixels).
    float dragThreshold = 10.0f;
    // A glide's speed falls to 1/e in this many seconds; it travels the release speed times this.
    float decelerationTime = 0.5f;
    // The fastest a release sets the list gliding, in interface units per second.
    float maxGlideSpeed = 8000.0f;

    void update(float dt) override;
    // A list that is hidden mid-glide shows again at rest.
    void onDisable() override;

    // The pointer has moved the content since its press.
    bool dragging() const { return dragging_; }
    // Still moving after a release.
    bool gliding() const { return glideSpeed_ != 0.0f; }
    // The content's speed, in interface units per second (positive: toward its right end).
    float glideSpeed() const { return glideSpeed_; }

private:
    // Where the pointer was, in interface units, a moment of game time ago.
    struct Sample {
        float time = 0.0f;
        float x = 0.0f;
    };
    void press(float x);
    void follow(float x);
    void release(float x);
    void glide(float dt);
    // How far the content can slide: its width beyond the view's (0 when it fits).
    float overflow() const;
    void remember(float x);

    bool tracking_ = false;
    bool dragging_ = false;
    float pressX_ = 0.0f;
    float pressPosition_ = 0.0f;
    float clock_ = 0.0f;
    std::vector<Sample> samples_;
    float glideSpeed_ = 0.0f;
};

// A 2D picture in front of the scene; the transitions change only its colour's alpha.
class Sprite final : public Component {
public:
    using Component::Component;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    Picture picture = Picture::None;
    void setAlpha(float alpha) { color.a = alpha; }
    float alpha() const { return color.a; }
};

// Computes every UiRect's size and place from its anchors, down from a root that fills a canvas of
// the given size, scrolling each ScrollView's content to its normalised position.
void layoutUi(SceneObject& root, Vec2 rootSize);

// The topmost active, clickable button under a canvas point, or nullptr.
Button* buttonAt(SceneObject& root, Vec2 point);

// The topmost active scroll view under a canvas point, or nullptr.
ScrollView* scrollViewAt(SceneObject& root, Vec2 point);

}  // namespace engine

/*
 * Watches the ending each frame and moves the sleeper's rectangle between her corner and the
 * middle of the screen. No message starts or ends this: `endingShows` reads the state of the
 * transition, the sleeper and the panels, and `update` acts only when the answer differs from
 * `staged_`.
 */
#include "screens/wake_up_stage.h"

#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "screens/kira_wake_up.h"
#include "screens/panel_transition.h"

namespace screens {

namespace {

constexpr engine::Vec2 MIDDLE{0.5f, 0.5f};

void setControlsActive(const std::vector<engine::Handle<engine::SceneObject>>& controls, bool active) {
    for (const auto& control : controls) {
        engine::setActive(control, active);
    }
}

}  // namespace

void WakeUpStage::update(float /*dt*/) {
    const bool shows = endingShows();
    if (shows && !staged_) {
        stage();
    } else if (!shows && staged_) {
        unstage();
    }
}

// From the finish's full cover (the board is gone) through the wake-up to the credits' swap,
// which hides the game screen under the credits' opaque background.
bool WakeUpStage::endingShows() const {
    // The three signs follow one another, and a frame in which none holds would send her back to
    // the corner. An empty handle counts as its sign being absent.
    const auto* finish = transition.get();
    const auto* sleeper = kira.get();
    const bool revealing = finish != nullptr && finish->gameFinish && finish->gameFinishReverse;
    const bool waking = sleeper != nullptr && sleeper->isAnimating;
    const bool creditsOverGame = isActive(creditsPanel) && isActive(gamePanel);
    return revealing || waking || creditsOverGame;
}

void WakeUpStage::stage() {
    auto* object = dream.get();
    auto* rect = object != nullptr ? object->getComponent<engine::UiRect>() : nullptr;
    // `staged_` is still false here, so without a rectangle the controls stay and the next frame
    // tries again.
    if (rect == nullptr) {
        return;
    }
    staged_ = true;
    // Saved before the rectangle is overwritten. One anchor is kept for both ends, so the corner
    // layout must have equal minimum and maximum anchors.
    cornerAnchor = rect->anchorMin;
    cornerPivot = rect->pivot;
    cornerPosition = rect->anchoredPosition;
    cornerSize = rect->sizeDelta;
    rect->anchorMin = rect->anchorMax = rect->pivot = MIDDLE;
    rect->anchoredPosition = engine::Vec2(0.0f);
    // Taken from the saved size: at a scale of 2.5, 100 by 80 becomes 250 by 200.
    rect->sizeDelta = cornerSize * stageScale;
    setControlsActive(controls, false);
}

void WakeUpStage::unstage() {
    staged_ = false;
    if (auto* object = dream.get()) {
        if (auto* rect = object->getComponent<engine::UiRect>()) {
            rect->anchorMin = rect->anchorMax = cornerAnchor;
            rect->pivot = cornerPivot;
            rect->anchoredPosition = cornerPosition;
            rect->sizeDelta = cornerSize;
        }
    }
    // Shows every listed control, whatever its state was before the ending.
    setControlsActive(controls, true);
}

}  // namespace screens

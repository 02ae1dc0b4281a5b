#pragma once
// The first level's tutorial hints on the game screen: the swiping hand, its arrow and its text.

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace animation {

class TutorialHints final {
public:
    // Scene-set.
    engine::Handle<engine::SceneObject> tutorialHand;
    engine::Handle<engine::SceneObject> tutorialArrow;
    engine::Handle<engine::UiText> tutorialText;

    void hideTutorial();
    // Shown, the hand's swipe hint starts again, though the last attempt's first step faded it.
    void showHints(bool shown);
};

}  // namespace animation

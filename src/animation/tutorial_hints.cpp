#include "animation/tutorial_hints.h"

#include "animation/tutorial_hand_fade.h"
#include "engine/object_handles.h"

namespace animation {

void TutorialHints::hideTutorial() {
    setActive(tutorialHand, false);
    if (auto* text = tutorialText.get()) {
        text->object().setActive(false);
    }
    setActive(tutorialArrow, false);
}

void TutorialHints::showHints(bool shown) {
    setActive(tutorialHand, shown);
    if (auto* hand = tutorialHand.get(); hand != nullptr && shown) {
        if (auto* fade = hand->getComponent<TutorialHandFade>()) {
            fade->show();
        }
    }
    if (auto* text = tutorialText.get()) {
        text->object().setActive(shown);
    }
    setActive(tutorialArrow, shown);
}

}  // namespace animation

/*
 * Switches the hand, text and arrow on or off together, restarting the hand's fade when they are
 * shown.
 */
#include "animation/tutorial_hints.h"

#include "animation/tutorial_hand_fade.h"
#include "engine/object_handles.h"

namespace animation {

void TutorialHints::hideTutorial() {
    setActive(tutorialHand, false);
    setActive(tutorialText, false);
    setActive(tutorialArrow, false);
}

void TutorialHints::showHints(bool shown) {
    setActive(tutorialHand, shown);
    // A finished fade leaves the pictures at alpha 0, so activating the hand alone would not make
    // them visible.
    if (auto* hand = tutorialHand.get(); hand != nullptr && shown) {
        if (auto* fade = hand->getComponent<TutorialHandFade>()) {
            fade->show();
        }
    }
    setActive(tutorialText, shown);
    setActive(tutorialArrow, shown);
}

}  // namespace animation

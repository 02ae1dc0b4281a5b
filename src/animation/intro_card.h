#pragma once
// The intro card of the level being loaded: a level whose introduction text is not blank opens
// with it, and the card goes with the level it opened.

#include "engine/handle.h"
#include "engine/ui.h"

namespace animation {

class IntroCard final {
public:
    // Scene-set: the selected level's introduction text, and the image carrying the card.
    engine::Handle<engine::UiText> introductionText;
    engine::Handle<engine::UiImage> introductionTextImage;

    // Loading a level: start the card when the introduction text is not blank, otherwise clear
    // the introduction image.
    void introCheck();
    // A card still up when its level is left goes with the board, releasing nothing.
    void cancelIntroCard();
    // The level has no card to release or show the board.
    bool hasNoIntro() const;
};

}  // namespace animation

/*
 * Advances the alpha counters of the shared background fades by frame time and reports when each
 * stage is over, leaving state changes to the caller.
 */
#include "animation/credits_sequence.h"

#include "animation/card_elements.h"

namespace animation {

bool CreditsSequence::halfFadeStep(float dt) {
    // Scaled so the duration covers the climb to bgFadeInAlpha: with 0.7 over 1 second, a 0.1
    // second frame adds 0.07.
    BG_FADEIN_ALPHA_CALC += dt / bgFadeInDuration * bgFadeInAlpha;
    const float shown = writeAlpha(background, BG_FADEIN_ALPHA_CALC);
    if (shown < bgFadeInAlpha) {
        return false;
    }
    BG_FULL_FADEIN_ALPHA_CALC = shown;
    return true;
}

bool CreditsSequence::fullFadeStep(float dt) {
    BG_FULL_FADEIN_ALPHA_CALC += dt / bgFullFadeInDuration * (1.0f - bgFadeInAlpha);
    return writeAlpha(background, BG_FULL_FADEIN_ALPHA_CALC) >= 1.0f;
}

void CreditsSequence::swapScreens() { swapGameForLevelSelect(*this, {gameBlock, levelBlock, gamePanel, levelPanel}); }

bool CreditsSequence::fadeOutStep(float dt) {
    ALL_FADEOUT_ALPHA_CALC -= dt / allFadeOutDuration;
    return ALL_FADEOUT_ALPHA_CALC <= 0.0f;
}

}  // namespace animation

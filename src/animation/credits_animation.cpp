/*
 * Runs the credits card as a state machine: startAnimation resets the counters and sets the first
 * state, then each update runs one step for the current state. A step adds its share of dt to its
 * own alpha counter, writes it through writeAlpha and moves the state on once the value read back
 * reaches the target. The background's two fades are linked, as the first hands its final alpha to
 * the second.
 */
#include "animation/credits_animation.h"

#include "animation/credits_elements.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/ui.h"

namespace animation {

// Everything is made transparent before the panel is activated, so alphas left from an earlier run
// don't show. BG_FULL_FADEIN_ALPHA_CALC is not reset here because backgroundHalfFadeIn sets it
// when it ends.
void CreditsAnimation::startAnimation() {
    hideAll();
    setActive(gameCreditsPanel, true);
    textIndex = 0;
    BG_FADEIN_ALPHA_CALC = 0.0f;
    LOGO_FADEIN_ALPHA_CALC = 0.0f;
    TEXT_FADEIN_ALPHA_CALC = 0.0f;
    BUTTON_FADEIN_ALPHA_CALC = 0.0f;
    state = AnimationState::BACKGROUND_HALF_FADE_IN;
    ALL_FADEOUT_ALPHA_CALC = 1.0f;
}

void CreditsAnimation::hideAll() { setEveryAlpha(0.0f); }

void CreditsAnimation::clickGoToLevelButton() { state = AnimationState::BACKGROUND_FULL_FADE_IN; }

void CreditsAnimation::update(float dt) {
    switch (state) {
        case AnimationState::START_WAITING: break;
        case AnimationState::BACKGROUND_HALF_FADE_IN: backgroundHalfFadeIn(dt); break;
        case AnimationState::LOGO_FADE_IN: logoFadeIn(dt); break;
        case AnimationState::TEXT_FADE_IN: textFadeIn(dt); break;
        case AnimationState::BUTTON_FADE_IN: buttonFadeIn(dt); break;
        case AnimationState::WAITING: waiting(); break;
        case AnimationState::BACKGROUND_FULL_FADE_IN: backgroundFullFadeIn(dt); break;
        case AnimationState::ALL_FADE_OUT: allFadeOut(dt); break;
    }
    // Input is read after the switch, so a press in the same update in which the button finishes
    // fading in already counts. Presses during the earlier fades are ignored here.
    const engine::InputSnapshot& input = engine().input();
    if ((input.primaryWentDown || input.selectWentDown) && state == AnimationState::WAITING) {
        state = AnimationState::BACKGROUND_FULL_FADE_IN;
    }
}

void CreditsAnimation::backgroundHalfFadeIn(float dt) {
    // Scaled by the target so the fade takes bgFadeInDuration whatever the target is: with 0.7
    // over 1 second, a dt of 0.1 adds 0.07.
    BG_FADEIN_ALPHA_CALC += dt / bgFadeInDuration * bgFadeInAlpha;
    const float shown = writeAlpha(background, BG_FADEIN_ALPHA_CALC);
    if (shown >= bgFadeInAlpha) {
        state = AnimationState::LOGO_FADE_IN;
        BG_FULL_FADEIN_ALPHA_CALC = shown;
    }
}

void CreditsAnimation::logoFadeIn(float dt) {
    LOGO_FADEIN_ALPHA_CALC += dt / logoFadeInDuration;
    if (writeAlpha(logo, LOGO_FADEIN_ALPHA_CALC) >= 1.0f) {
        state = AnimationState::TEXT_FADE_IN;
    }
}

void CreditsAnimation::textFadeIn(float dt) {
    // Also covers an empty list, where index 0 is already out of range. The negative test must
    // come first, since the cast would turn -1 into a huge number.
    if (textIndex < 0 || static_cast<std::size_t>(textIndex) >= texts.size()) {
        engine().log().write("CreditsAnimation: no credit line " + std::to_string(textIndex) + " to fade in (the scene gave " +
                             std::to_string(texts.size()) + "); the button comes next");
        state = AnimationState::BUTTON_FADE_IN;
        return;
    }
    TEXT_FADEIN_ALPHA_CALC += dt / textFadeInDuration;
    if (writeAlpha(texts[static_cast<std::size_t>(textIndex)], TEXT_FADEIN_ALPHA_CALC) < 1.0f) {
        return;
    }
    if (static_cast<std::size_t>(textIndex) + 1 < texts.size()) {
        ++textIndex;
        // The lines share one counter, so it restarts from zero for the next one.
        TEXT_FADEIN_ALPHA_CALC = 0.0f;
    } else {
        state = AnimationState::BUTTON_FADE_IN;
    }
}

void CreditsAnimation::buttonFadeIn(float dt) {
    BUTTON_FADEIN_ALPHA_CALC += dt / buttonFadeInDuration;
    if (writeAlpha(goLevelButton, BUTTON_FADEIN_ALPHA_CALC) >= 1.0f) {
        state = AnimationState::WAITING;
    }
}

void CreditsAnimation::waiting() {}

void CreditsAnimation::backgroundFullFadeIn(float dt) {
    // Covers only the remaining part: from 0.7, the last 0.3 is spread over bgFullFadeInDuration.
    BG_FULL_FADEIN_ALPHA_CALC += dt / bgFullFadeInDuration * (1.0f - bgFadeInAlpha);
    if (writeAlpha(background, BG_FULL_FADEIN_ALPHA_CALC) >= 1.0f) {
        state = AnimationState::ALL_FADE_OUT;
        swapGameForLevelSelect(*this, {gameBlock, levelBlock, gamePanel, levelPanel});
    }
}

void CreditsAnimation::allFadeOut(float dt) {
    ALL_FADEOUT_ALPHA_CALC -= dt / allFadeOutDuration;
    setEveryAlpha(ALL_FADEOUT_ALPHA_CALC);
    if (ALL_FADEOUT_ALPHA_CALC <= 0.0f) {
        state = AnimationState::START_WAITING;
        setActive(gameCreditsPanel, false);
        // The last step can take the counter below zero, so exact zeros are written at the end.
        hideAll();
    }
}

void CreditsAnimation::setEveryAlpha(float alpha) {
    writeAlpha(logo, alpha);
    writeAlpha(background, alpha);
    writeAlpha(goLevelButton, alpha);
    for (const auto& line : texts) {
        writeAlpha(line, alpha);
    }
}

}  // namespace animation

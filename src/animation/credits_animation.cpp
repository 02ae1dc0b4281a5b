/*
 * Plays the credits as a state machine that advances by at most one step per update.
 * startAnimation resets the counters and enters the first fade; background, logo, text lines and
 * button then appear in turn, each step moving the state on once its alpha is full. WAITING holds
 * until a press, after which the background fills, the screens are swapped behind it and
 * everything fades out together.
 */
#include "animation/credits_animation.h"

#include "animation/card_elements.h"
#include "animation/fade_states.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/ui.h"

namespace animation {

namespace {

using State = CreditsAnimation::AnimationState;

constexpr FadeStates STEPS{std::array<FadeStep<CreditsAnimation, State>, 8>{{
    {State::START_WAITING, nullptr},
    {State::BACKGROUND_HALF_FADE_IN, &CreditsAnimation::backgroundHalfFadeIn},
    {State::LOGO_FADE_IN, &CreditsAnimation::logoFadeIn},
    {State::TEXT_FADE_IN, &CreditsAnimation::textFadeIn},
    {State::BUTTON_FADE_IN, &CreditsAnimation::buttonFadeIn},
    {State::WAITING, &CreditsAnimation::waiting},
    {State::BACKGROUND_FULL_FADE_IN, &CreditsAnimation::backgroundFullFadeIn},
    {State::ALL_FADE_OUT, &CreditsAnimation::allFadeOut},
}}};

}  // namespace

void CreditsAnimation::startAnimation() {
    // Alphas go to zero before the panel is activated, so nothing left from an earlier run shows.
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

// Sets the state whatever it was, so a call during the fade-ins skips those still to come.
void CreditsAnimation::clickGoToLevelButton() { state = AnimationState::BACKGROUND_FULL_FADE_IN; }

void CreditsAnimation::update(float dt) {
    STEPS.run(*this, state, dt);
    const engine::InputSnapshot& input = engine().input();
    // Tested after the step has run: a press in the very frame that completes the button's fade
    // already counts, while one during an earlier fade is ignored.
    if ((input.primaryWentDown || input.selectWentDown) && state == AnimationState::WAITING) {
        state = AnimationState::BACKGROUND_FULL_FADE_IN;
    }
}

void CreditsAnimation::backgroundHalfFadeIn(float dt) {
    if (halfFadeStep(dt)) {
        state = AnimationState::LOGO_FADE_IN;
    }
}

void CreditsAnimation::logoFadeIn(float dt) {
    LOGO_FADEIN_ALPHA_CALC += dt / logoFadeInDuration;
    // The counter grows by the share of the duration that passed: with a duration of 2 and dt of
    // 0.5 it gains 0.25 a frame and ends on the fourth.
    if (writeAlpha(logo, LOGO_FADEIN_ALPHA_CALC) >= 1.0f) {
        state = AnimationState::TEXT_FADE_IN;
    }
}

void CreditsAnimation::textFadeIn(float dt) {
    // An empty list lands here on the first frame, since index 0 is not below size 0.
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
        // Restarting from zero drops any overshoot, so each line gets its own full fade.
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

void CreditsAnimation::waiting(float) {}

void CreditsAnimation::backgroundFullFadeIn(float dt) {
    if (fullFadeStep(dt)) {
        state = AnimationState::ALL_FADE_OUT;
        // Runs once per fade, because the next update already takes the fade-out step.
        swapScreens();
    }
}

void CreditsAnimation::allFadeOut(float dt) {
    const bool over = fadeOutStep(dt);
    setEveryAlpha(ALL_FADEOUT_ALPHA_CALC);
    if (over) {
        state = AnimationState::START_WAITING;
        setActive(gameCreditsPanel, false);
        // The last fade value may lie slightly past zero, so the alphas are set to exactly zero.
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

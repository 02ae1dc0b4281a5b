/*
 * Runs the scrolling credits as a small state machine: update hands each frame to the step of the
 * current state, and that step sets the next state when its fade or scroll is done. Nothing moves
 * until startAnimation or skipToEnd leaves START_WAITING, and the last step returns there, so the
 * sequence can run again. The fade arithmetic and the screen swap come from CreditsSequence, whose
 * alpha counters these methods reset and share.
 */
#include "animation/credits_animation_up.h"

#include "animation/card_elements.h"
#include "animation/fade_states.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace animation {

namespace {

constexpr float TEXT_DOWN = 11.0f;
constexpr float TEXT_UP = 28.0f;

using State = CreditsAnimationUp::AnimationState;

constexpr FadeStates STEPS{std::array<FadeStep<CreditsAnimationUp, State>, 5>{{
    {State::START_WAITING, nullptr},
    {State::BACKGROUND_HALF_FADE_IN, &CreditsAnimationUp::backgroundHalfFadeIn},
    {State::TEXT_UP, &CreditsAnimationUp::textUp},
    {State::BACKGROUND_FADE_IN, &CreditsAnimationUp::backgroundFullFadeIn},
    {State::BACKGROUND_FADE_OUT, &CreditsAnimationUp::allFadeOut},
}}};

}  // namespace

void CreditsAnimationUp::startAnimation() {
    hideAll();
    setActive(gameCreditsPanel, true);
    // BG_FULL_FADEIN_ALPHA_CALC needs no reset here: the end of the half fade, or a skip during
    // it, sets it before the full fade reads it.
    BG_FADEIN_ALPHA_CALC = 0.0f;
    ALL_FADEOUT_ALPHA_CALC = 1.0f;
    TEXT_DOWN_DISTANCE = TEXT_DOWN;
    TEXT_UP_DISTANCE = TEXT_UP;
    TEXT_UP_DISTANCE_CALC = TEXT_UP;
    moveTextsUp(-TEXT_DOWN_DISTANCE);
    state = AnimationState::BACKGROUND_HALF_FADE_IN;
}

void CreditsAnimationUp::hideAll() { writeAlpha(background, 0.0f); }

// A skip after 10 units of scroll finds the texts 11 down and 10 up, so 1 below rest, with 18 left
// to go; 11 - (28 - 18) = 1 lifts them back.
void CreditsAnimationUp::skipToEnd() {
    if (state == AnimationState::START_WAITING) {
        startAnimation();
    }
    if (state != AnimationState::BACKGROUND_HALF_FADE_IN && state != AnimationState::TEXT_UP) {
        return;
    }
    // Back where they rest, as a scroll that ran its whole way leaves them.
    moveTextsUp(TEXT_DOWN_DISTANCE - (TEXT_UP_DISTANCE - TEXT_UP_DISTANCE_CALC));
    setTextsActive(false);
    // From where the half fade would have left it: the full fade's pace takes the last part of
    // the way in its second, where a start from nothing would take three.
    if (state == AnimationState::BACKGROUND_HALF_FADE_IN) {
        // In TEXT_UP this value is already stored, since halfFadeStep keeps it when it ends.
        BG_FULL_FADEIN_ALPHA_CALC = writeAlpha(background, bgFadeInAlpha);
    }
    state = AnimationState::BACKGROUND_FADE_IN;
}

void CreditsAnimationUp::update(float dt) {
    STEPS.run(*this, state, dt);
}

void CreditsAnimationUp::backgroundHalfFadeIn(float dt) {
    if (halfFadeStep(dt)) {
        state = AnimationState::TEXT_UP;
    }
}

void CreditsAnimationUp::textUp(float dt) {
    const float distance = dt * textUpSpeed;
    TEXT_UP_DISTANCE_CALC -= distance;
    moveTextsUp(distance);
    if (TEXT_UP_DISTANCE_CALC <= 0.0f) {
        state = AnimationState::BACKGROUND_FADE_IN;
        setTextsActive(false);
        moveTextsUp(-(TEXT_UP_DISTANCE - TEXT_DOWN_DISTANCE));
    }
}

void CreditsAnimationUp::backgroundFullFadeIn(float dt) {
    if (fullFadeStep(dt)) {
        state = AnimationState::BACKGROUND_FADE_OUT;
        swapScreens();
    }
}

void CreditsAnimationUp::allFadeOut(float dt) {
    const bool over = fadeOutStep(dt);
    writeAlpha(background, ALL_FADEOUT_ALPHA_CALC);
    if (over) {
        state = AnimationState::START_WAITING;
        setActive(gameCreditsPanel, false);
        // startAnimation does not switch the texts on, so they must be active again before the
        // next run.
        setTextsActive(true);
    }
}

void CreditsAnimationUp::moveTextsUp(float distance) {
    for (const auto& handle : texts) {
        if (auto* text = handle.get()) {
            engine::Vec3 position = text->worldPosition();
            position.y += distance;
            text->setWorldPosition(position);
        }
    }
}

void CreditsAnimationUp::setTextsActive(bool active) {
    for (const auto& text : texts) {
        setActive(text, active);
    }
}

}  // namespace animation

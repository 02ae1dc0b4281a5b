/*
 * Drives a level's introduction card through timed fades, one state at a time. startAnimation
 * refills the countdowns and clears the alphas, update runs the current state's step, and each
 * timed step counts down while changing alphas, then picks the next state. A press or playGame can
 * jump ahead to the closing fade, which ends in stopAnimation and its release messages;
 * cancelAnimation ends the card without sending them.
 */
#include "animation/game_intro_animation.h"

#include "animation/animation_messages.h"
#include "animation/card_elements.h"
#include "animation/fade_states.h"
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/ui.h"
#include "rules/rules_messages.h"
#include "screens/panel_transition.h"

namespace animation {

namespace {

using State = GameIntroAnimation::AnimationState;

constexpr FadeStates STEPS{std::array<FadeStep<GameIntroAnimation, State>, 7>{{
    {State::BACKGROUND_FADE_IN, &GameIntroAnimation::backgroundFadeIn},
    {State::FADE_IN, &GameIntroAnimation::fadeIn},
    {State::WAITING, &GameIntroAnimation::waiting},
    {State::BACKGROUND_FADE_OUT, &GameIntroAnimation::backgroundFadeOut},
    {State::PLAY_BUTTON_FADE_IN, &GameIntroAnimation::playButtonFadeIn},
    {State::FOREGROUND_WAIT, &GameIntroAnimation::foregroundWait},
    {State::FOREGROUND_FADE_OUT, &GameIntroAnimation::foregroundFadeOut},
}}};

}  // namespace

// If the object or its component is missing, panelTransition stays as it was, and update treats an
// empty handle as not frozen.
void GameIntroAnimation::start() {
    if (auto* carrier = transitionObject.get()) {
        if (auto* transition = carrier->getComponent<screens::PanelTransition>()) {
            panelTransition = engine::handleOf(*transition);
        }
    }
}

void GameIntroAnimation::update(float dt) {
    const auto* transition = panelTransition.get();
    // The card holds still while the next level is brought in under the cover.
    const bool frozen = transition != nullptr && transition->gameToGamePlaying();
    if (isAnimating && !frozen) {
        STEPS.run(*this, state, dt);
    }
    // Read after the step and even while frozen: a press accepted then changes the state at once,
    // but the fade out begins only in a later frame that is not frozen.
    const engine::InputSnapshot& input = engine().input();
    if ((input.primaryWentDown || input.selectWentDown) && acceptsPress()) {
        state = AnimationState::FOREGROUND_FADE_OUT;
    }
}

// Left out are the two opening fades, which a press cannot cut short, and the closing fade, which
// is already on its way.
bool GameIntroAnimation::acceptsPress() const {
    return state == AnimationState::WAITING || state == AnimationState::BACKGROUND_FADE_OUT ||
           state == AnimationState::PLAY_BUTTON_FADE_IN || state == AnimationState::FOREGROUND_WAIT;
}

void GameIntroAnimation::startAnimation() {
    send(rules::HIDE_GAME_OVER_TEXT_MESSAGE);
    setActive(gameIntroPanel, true);
    isAnimating = true;
    // Every countdown is refilled, because a press or a cancel may have left some of them partly
    // used in the last run.
    BACKGROUND_FADE_IN_DURATION_CALC = BACKGROUND_FADE_IN_DURATION;
    FADE_IN_DURATION_CALC = FADE_IN_DURATION;
    WAITING_DURATION_CALC = WAITING_DURATION;
    BACKGROUND_FADE_OUT_DURATION_CALC = BACKGROUND_FADE_OUT_DURATION;
    PLAY_BUTTON_FADE_IN_DURATION_CALC = PLAY_BUTTON_FADE_IN_DURATION;
    FOREGROUND_FADE_OUT_DURATION_CALC = FOREGROUND_FADE_OUT_DURATION;
    state = AnimationState::BACKGROUND_FADE_IN;
    setActive(platform, false);
    // The fades add to whatever alpha an element has, so each must start from 0 to end its fade in
    // at full.
    hideAnimationObjects();
}

// The state stays FOREGROUND_FADE_OUT, where presses do nothing.
void GameIntroAnimation::stopAnimation() {
    isAnimating = false;
    setActive(gameIntroPanel, false);
    send(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE);
    send(CHECK_TUTORIAL_MESSAGE);
}

// Callers may ask for this with no card up, and then nothing is touched. The state and countdowns
// stay as they are, since startAnimation sets them anew.
void GameIntroAnimation::cancelAnimation() {
    if (!isAnimating) {
        return;
    }
    isAnimating = false;
    setActive(gameIntroPanel, false);
    hideAnimationObjects();
}

void GameIntroAnimation::hideAnimationObjects() { setAllAlphas(0.0f); }

void GameIntroAnimation::showAnimationObjects() { setAllAlphas(1.0f); }

// foregroundFadeOut goes through the same elements, so one added to the card belongs in both
// places.
void GameIntroAnimation::setAllAlphas(float alpha) {
    writeAlpha(background, alpha);
    writeAlpha(playGameButton, alpha);
    for (const auto& element : animationObjects) {
        writeAlpha(element, alpha);
    }
    for (const auto& picture : animationSpriteObjects) {
        writeAlpha(picture, alpha);
    }
}

// From the moment the play button shows, its tap starts the level: a player who taps it while it
// still fades in is not left waiting.
void GameIntroAnimation::playGame() {
    // Narrower than acceptsPress: in WAITING and BACKGROUND_FADE_OUT the button has not begun to
    // appear, so its handler does nothing.
    if (state == AnimationState::PLAY_BUTTON_FADE_IN || state == AnimationState::FOREGROUND_WAIT) {
        state = AnimationState::FOREGROUND_FADE_OUT;
    }
}

// Countdown and alpha advance together: with a duration of 1 and frames of 0.25 seconds, the
// fourth frame brings the countdown to 0 and the alpha to 1. The platform, hidden by
// startAnimation, returns only then, behind the covering background.
void GameIntroAnimation::backgroundFadeIn(float dt) {
    BACKGROUND_FADE_IN_DURATION_CALC -= dt;
    addAlpha(background, dt / BACKGROUND_FADE_IN_DURATION);
    if (BACKGROUND_FADE_IN_DURATION_CALC <= 0.0f) {
        send(audio::PLAY_RANDOM_MUSIC_MESSAGE);
        state = AnimationState::FADE_IN;
        setActive(platform, true);
    }
}

void GameIntroAnimation::fadeIn(float dt) {
    FADE_IN_DURATION_CALC -= dt;
    const float change = dt / FADE_IN_DURATION;
    for (const auto& element : animationObjects) {
        addAlpha(element, change);
    }
    for (const auto& picture : animationSpriteObjects) {
        addAlpha(picture, change);
    }
    if (FADE_IN_DURATION_CALC <= 0.0f) {
        state = AnimationState::WAITING;
    }
}

void GameIntroAnimation::waiting(float dt) {
    WAITING_DURATION_CALC -= dt;
    if (WAITING_DURATION_CALC <= 0.0f) {
        state = AnimationState::BACKGROUND_FADE_OUT;
    }
}

// Tested before the change, so the background ends up to one step below the wait alpha.
void GameIntroAnimation::backgroundFadeOut(float dt) {
    BACKGROUND_FADE_OUT_DURATION_CALC -= dt;
    // The dimming can finish before the countdown does: from 1 to 0.2 takes about 0.8 of the
    // default second, and the background then holds until the play button's turn.
    if (const auto* target = background.get(); target != nullptr && target->alpha > BACKGROUND_WAIT_ALPHA) {
        addAlpha(background, -dt / BACKGROUND_FADE_OUT_DURATION);
    }
    if (BACKGROUND_FADE_OUT_DURATION_CALC <= 0.0f) {
        state = AnimationState::PLAY_BUTTON_FADE_IN;
    }
}

// Only strictly below zero: a frame that lands exactly on zero keeps the button fading.
void GameIntroAnimation::playButtonFadeIn(float dt) {
    PLAY_BUTTON_FADE_IN_DURATION_CALC -= dt;
    addAlpha(playGameButton, dt / PLAY_BUTTON_FADE_IN_DURATION);
    if (PLAY_BUTTON_FADE_IN_DURATION_CALC < 0.0f) {
        state = AnimationState::FOREGROUND_WAIT;
    }
}

// No countdown ends this state; it lasts until a press in update or a call to playGame starts the
// closing fade.
void GameIntroAnimation::foregroundWait(float dt) { (void)dt; }

// All elements lose alpha at the same rate, so a background already dimmed to about 0.2 is gone in
// about a fifth of the time, yet the board is released only when the whole countdown has run out.
void GameIntroAnimation::foregroundFadeOut(float dt) {
    FOREGROUND_FADE_OUT_DURATION_CALC -= dt;
    const float change = -dt / FOREGROUND_FADE_OUT_DURATION;
    for (const auto& element : animationObjects) {
        addAlpha(element, change);
    }
    for (const auto& picture : animationSpriteObjects) {
        addAlpha(picture, change);
    }
    addAlpha(playGameButton, change);
    addAlpha(background, change);
    if (FOREGROUND_FADE_OUT_DURATION_CALC <= 0.0f) {
        stopAnimation();
    }
}

}  // namespace animation

#include "animation/credits_animation_up.h"

#include "animation/credits_elements.h"
#include "engine/object_handles.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace animation {

namespace {
constexpr float TEXT_DOWN = 11.0f;
constexpr float TEXT_UP = 28.0f;
}  // namespace

void CreditsAnimationUp::startAnimation() {
    hideAll();
    setActive(gameCreditsPanel, true);
    BG_FADEIN_ALPHA_CALC = 0.0f;
    ALL_FADEOUT_ALPHA_CALC = 1.0f;
    TEXT_DOWN_DISTANCE = TEXT_DOWN;
    TEXT_UP_DISTANCE = TEXT_UP;
    TEXT_UP_DISTANCE_CALC = TEXT_UP;
    moveTextsUp(-TEXT_DOWN_DISTANCE);
    state = AnimationState::BACKGROUND_HALF_FADE_IN;
}

void CreditsAnimationUp::hideAll() { writeAlpha(background, 0.0f); }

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
        BG_FULL_FADEIN_ALPHA_CALC = writeAlpha(background, bgFadeInAlpha);
    }
    state = AnimationState::BACKGROUND_FADE_IN;
}

void CreditsAnimationUp::update(float dt) {
    switch (state) {
        case AnimationState::START_WAITING: break;
        case AnimationState::BACKGROUND_HALF_FADE_IN: backgroundHalfFadeIn(dt); break;
        case AnimationState::TEXT_UP: textUp(dt); break;
        case AnimationState::BACKGROUND_FADE_IN: backgroundFullFadeIn(dt); break;
        case AnimationState::BACKGROUND_FADE_OUT: allFadeOut(dt); break;
    }
}

void CreditsAnimationUp::backgroundHalfFadeIn(float dt) {
    BG_FADEIN_ALPHA_CALC += dt / bgFadeInDuration * bgFadeInAlpha;
    const float shown = writeAlpha(background, BG_FADEIN_ALPHA_CALC);
    if (shown >= bgFadeInAlpha) {
        state = AnimationState::TEXT_UP;
        BG_FULL_FADEIN_ALPHA_CALC = shown;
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
    BG_FULL_FADEIN_ALPHA_CALC += dt / bgFullFadeInDuration * (1.0f - bgFadeInAlpha);
    if (writeAlpha(background, BG_FULL_FADEIN_ALPHA_CALC) >= 1.0f) {
        state = AnimationState::BACKGROUND_FADE_OUT;
        swapGameForLevelSelect(*this, {gameBlock, levelBlock, gamePanel, levelPanel});
    }
}

void CreditsAnimationUp::allFadeOut(float dt) {
    ALL_FADEOUT_ALPHA_CALC -= dt / allFadeOutDuration;
    writeAlpha(background, ALL_FADEOUT_ALPHA_CALC);
    if (ALL_FADEOUT_ALPHA_CALC <= 0.0f) {
        state = AnimationState::START_WAITING;
        setActive(gameCreditsPanel, false);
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

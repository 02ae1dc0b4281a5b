#pragma once
// The credits card: built up piece by piece over the game screen (background, logo, one credit
// line after another, the go-to-level button), it waits for the player and then carries them to
// the level-select screen under a full background.

#include "animation/credits_sequence.h"
#include "engine/handle.h"

#include <cstdint>
#include <vector>

namespace animation {

class CreditsAnimation final : public CreditsSequence {
public:
    enum class AnimationState : std::int32_t {
        START_WAITING = 0,
        BACKGROUND_HALF_FADE_IN = 1,
        LOGO_FADE_IN = 2,
        TEXT_FADE_IN = 3,
        BUTTON_FADE_IN = 4,
        WAITING = 5,
        BACKGROUND_FULL_FADE_IN = 6,
        ALL_FADE_OUT = 7,
    };

    using CreditsSequence::CreditsSequence;

    void update(float dt) override;

    // Scene-set references, beside the background and screens (CreditsSequence).
    AnimationState state = AnimationState::START_WAITING;
    engine::Handle<engine::Sprite> logo;
    engine::Handle<engine::Sprite> goLevelButton;
    // The credit lines in the order they appear.
    std::vector<engine::Handle<engine::UiAlpha>> texts;
    // Settings.
    float logoFadeInDuration = 1.0f;
    float textFadeInDuration = 1.0f;
    std::int32_t textIndex = 0;
    float buttonFadeInDuration = 1.0f;
    // Each is the alpha itself: advanced, then written to its element.
    float LOGO_FADEIN_ALPHA_CALC = 0.0f;
    float TEXT_FADEIN_ALPHA_CALC = 0.0f;
    float BUTTON_FADEIN_ALPHA_CALC = 0.0f;

    void startAnimation();
    void hideAll();
    // The go-to-level button's handler: the card closes from whatever state it is in.
    void clickGoToLevelButton();

    void backgroundHalfFadeIn(float dt);
    void logoFadeIn(float dt);
    void textFadeIn(float dt);
    void buttonFadeIn(float dt);
    void waiting(float dt);
    void backgroundFullFadeIn(float dt);
    void allFadeOut(float dt);

private:
    void setEveryAlpha(float alpha);
};

}  // namespace animation

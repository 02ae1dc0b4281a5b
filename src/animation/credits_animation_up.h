#pragma once
// The credits after the last level: a background fades in over the game screen, the credit texts
// scroll up across it, the background covers everything while the level-select screen takes the
// game screen's place, and fades out again. A player who has seen it once may skip to that cover.

#include "animation/credits_sequence.h"
#include "engine/handle.h"

#include <cstdint>
#include <vector>

namespace animation {

class CreditsAnimationUp final : public CreditsSequence {
public:
    enum class AnimationState : std::int32_t {
        START_WAITING = 0,
        BACKGROUND_HALF_FADE_IN = 1,
        TEXT_UP = 2,
        BACKGROUND_FADE_IN = 3,
        BACKGROUND_FADE_OUT = 4,
    };

    using CreditsSequence::CreditsSequence;

    void update(float dt) override;

    // Scene-set references, beside the background and screens (CreditsSequence).
    AnimationState state = AnimationState::START_WAITING;
    // The texts that scroll, moved by their world y.
    std::vector<engine::Handle<engine::SceneObject>> texts;
    // World units per second; not a scene setting.
    float textUpSpeed = 1.0f;
    // Fixed by every startAnimation: lowered by 11, scrolled up by 28, lowered by the rest (17).
    float TEXT_DOWN_DISTANCE = 0.0f;
    float TEXT_UP_DISTANCE = 0.0f;
    float TEXT_UP_DISTANCE_CALC = 0.0f;

    void startAnimation();
    void hideAll();
    // Started if it was not yet, the texts put away and the background on its way to the full
    // cover under which the level list takes the game screen's place; nothing once it is.
    void skipToEnd();

    void backgroundHalfFadeIn(float dt);
    void textUp(float dt);
    void backgroundFullFadeIn(float dt);
    void allFadeOut(float dt);

private:
    void moveTextsUp(float distance);
    void setTextsActive(bool active);
};

}  // namespace animation

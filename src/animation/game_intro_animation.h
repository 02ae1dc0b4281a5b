#pragma once
// The introduction card of a level: background, text and pictures fade in, the background dims,
// a play button appears, and the player's press fades it all out and releases the board.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class Sprite;
class UiAlpha;
}  // namespace engine

namespace screens {
class PanelTransition;
}

namespace animation {

class GameIntroAnimation final : public engine::Component {
public:
    enum class AnimationState : std::int32_t {
        BACKGROUND_FADE_IN = 0,
        FADE_IN = 1,
        WAITING = 2,
        BACKGROUND_FADE_OUT = 3,
        PLAY_BUTTON_FADE_IN = 4,
        FOREGROUND_WAIT = 5,
        FOREGROUND_FADE_OUT = 6,
    };

    using Component::Component;

    void start() override;
    void update(float dt) override;

    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::SceneObject> transitionObject;
    engine::Handle<screens::PanelTransition> panelTransition;
    engine::Handle<engine::SceneObject> gameIntroPanel;
    bool isAnimating = false;
    AnimationState state = AnimationState::BACKGROUND_FADE_IN;
    float BACKGROUND_WAIT_ALPHA = 0.2f;
    float BACKGROUND_FADE_IN_DURATION = 1.0f;
    float FADE_IN_DURATION = 1.0f;
    float WAITING_DURATION = 1.0f;
    float BACKGROUND_FADE_OUT_DURATION = 1.0f;
    float PLAY_BUTTON_FADE_IN_DURATION = 1.0f;
    float FOREGROUND_FADE_OUT_DURATION = 1.0f;
    float BACKGROUND_FADE_IN_DURATION_CALC = 1.0f;
    float FADE_IN_DURATION_CALC = 1.0f;
    float WAITING_DURATION_CALC = 1.0f;
    float BACKGROUND_FADE_OUT_DURATION_CALC = 1.0f;
    float PLAY_BUTTON_FADE_IN_DURATION_CALC = 1.0f;
    float FOREGROUND_FADE_OUT_DURATION_CALC = 1.0f;
    engine::Handle<engine::UiAlpha> background;
    engine::Handle<engine::UiAlpha> playGameButton;
    std::vector<engine::Handle<engine::UiAlpha>> animationObjects;
    std::vector<engine::Handle<engine::Sprite>> animationSpriteObjects;

    void startAnimation();
    void stopAnimation();
    // Takes a card that is still up away at once, releasing nothing: the level it opened has been
    // left, and the level now loading has no introduction.
    void cancelAnimation();
    void hideAnimationObjects();
    void showAnimationObjects();
    void playGame();
    // Whether a press of the primary or the select button now dismisses the card.
    bool acceptsPress() const;

    // One step per state, run by the per-frame step.
    void backgroundFadeIn(float dt);
    void fadeIn(float dt);
    void waiting(float dt);
    void backgroundFadeOut(float dt);
    void playButtonFadeIn(float dt);
    void foregroundWait(float dt);
    void foregroundFadeOut(float dt);

private:
    // Every element of the card, the background and the play button included, at one alpha.
    void setAllAlphas(float alpha);
};

}  // namespace animation

#pragma once
// The credits card: built up piece by piece over the game screen (background, logo, one credit
// line after another, the go-to-level button), it waits for the player and then carries them to
// the level-select screen under a full background.

#include "engine/component.h"
#include "engine/handle.h"

#include <cstdint>
#include <vector>

namespace engine {
class SceneObject;
class Sprite;
class UiAlpha;
}  // namespace engine

namespace animation {

class CreditsAnimation final : public engine::Component {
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

    using Component::Component;

    void update(float dt) override;

    // Scene-set references.
    engine::Handle<engine::SceneObject> gameCreditsPanel;
    engine::Handle<engine::Sprite> gameBlock;
    engine::Handle<engine::Sprite> levelBlock;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> levelPanel;
    AnimationState state = AnimationState::START_WAITING;
    engine::Handle<engine::Sprite> logo;
    engine::Handle<engine::UiAlpha> background;
    engine::Handle<engine::Sprite> goLevelButton;
    // The credit lines in the order they appear.
    std::vector<engine::Handle<engine::UiAlpha>> texts;
    // Settings.
    float bgFadeInAlpha = 0.7f;
    float bgFadeInDuration = 1.0f;
    float logoFadeInDuration = 1.0f;
    float textFadeInDuration = 1.0f;
    std::int32_t textIndex = 0;
    float buttonFadeInDuration = 1.0f;
    float bgFullFadeInDuration = 1.0f;
    float allFadeOutDuration = 1.0f;
    // Each is the alpha itself: advanced, then written to its element.
    float BG_FADEIN_ALPHA_CALC = 0.0f;
    float LOGO_FADEIN_ALPHA_CALC = 0.0f;
    float TEXT_FADEIN_ALPHA_CALC = 0.0f;
    float BUTTON_FADEIN_ALPHA_CALC = 0.0f;
    float BG_FULL_FADEIN_ALPHA_CALC = 0.0f;
    float ALL_FADEOUT_ALPHA_CALC = 0.0f;

    void startAnimation();
    void hideAll();
    // The go-to-level button's handler: the card closes from whatever state it is in.
    void clickGoToLevelButton();

    void backgroundHalfFadeIn(float dt);
    void logoFadeIn(float dt);
    void textFadeIn(float dt);
    void buttonFadeIn(float dt);
    void waiting();
    void backgroundFullFadeIn(float dt);
    void allFadeOut(float dt);

private:
    // Hides the game screen and shows the level-select screen while the background covers both.
    void swapScreens();
    void setEveryAlpha(float alpha);
};

}  // namespace animation

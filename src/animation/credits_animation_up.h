#pragma once
// The credits after the last level: a background fades in over the game screen, the credit texts
// scroll up across it, the background covers everything while the level-select screen takes the
// game screen's place, and fades out again. A player who has seen it once may skip to that cover.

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

class CreditsAnimationUp final : public engine::Component {
public:
    enum class AnimationState : std::int32_t {
        START_WAITING = 0,
        BACKGROUND_HALF_FADE_IN = 1,
        TEXT_UP = 2,
        BACKGROUND_FADE_IN = 3,
        BACKGROUND_FADE_OUT = 4,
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
    engine::Handle<engine::UiAlpha> background;
    // The texts that scroll, moved by their world y.
    std::vector<engine::Handle<engine::SceneObject>> texts;
    // Settings.
    float bgFadeInAlpha = 0.7f;
    float bgFadeInDuration = 1.0f;
    float bgFullFadeInDuration = 1.0f;
    float allFadeOutDuration = 1.0f;
    // World units per second; not a scene setting.
    float textUpSpeed = 1.0f;
    // Each is the alpha itself: advanced, then written to the background.
    float BG_FADEIN_ALPHA_CALC = 0.0f;
    float BG_FULL_FADEIN_ALPHA_CALC = 0.0f;
    float ALL_FADEOUT_ALPHA_CALC = 0.0f;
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

#pragma once
// Every timed change between the screens: cover sprites fade up, the screens swap under full
// cover, the covers fade down, and named messages go out at fixed moments on the way.

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace screens {

class PanelTransition final : public engine::Component {
public:
    using Component::Component;

    void update(float dt) override;

    bool anyAnimation = false;
    float lobbyAnimationDuration = 1.0f;
    float levelAnimationDuration = 1.0f;
    float gameAnimationDuration = 1.0f;
    float gameFinishAnimationDuration = 1.0f;
    engine::Handle<engine::SceneObject> lobbyObject;
    engine::Handle<engine::SceneObject> gameOverObject;
    engine::Handle<engine::SceneObject> levelObject;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> platform;
    engine::Handle<engine::Sprite> lobbyBlockObject;
    engine::Handle<engine::Sprite> levelBlockObject;
    engine::Handle<engine::Sprite> gameBlockObject;
    float lobbyAlpha = 0.0f;
    float levelAlpha = 0.0f;
    float gameAlpha = 0.0f;
    float gameFinishAlpha = 0.0f;
    float lobbyTimeRemaining = 0.0f;
    float levelTimeRemaining = 0.0f;
    float gameTimeRemaining = 0.0f;
    float gameFinishTimeRemaining = 0.0f;
    bool lobbyToLevel = false;
    bool levelToGame = false;
    bool gameToLevel = false;
    bool gameToGame = false;
    bool gameFinish = false;
    float gameToLevelDelay = 0.0f;
    bool gameToGameReverse = false;
    bool gameFinishReverse = false;

    void lobbyToLevelAnimation(float lobbyAnimationDurationValue, float levelAnimationDurationValue);
    void levelToGameAnimation(float levelAnimationDurationValue, float gameAnimationDurationValue);
    void levelToGameWithoutAnimation();
    void gameToLevelAnimation(float gameAnimationDurationValue, float levelAnimationDurationValue, float delay);
    void gameToGameAnimation(float gameAnimationDurationValue);
    void gameFinishAnimation();
    bool gameToGamePlaying() const { return gameToGame; }
    // Any kind under way, the game-to-game and finish ones included: the game screen's own controls
    // wait for it, as a restart or a jump to level select mid-fade would leave the screens crossed.
    bool anyTransitionPlaying() const;
    // A screen shown at once, outside a transition, must not stay under the cover the last
    // transition left on it (the cover of a screen faded out keeps the alpha it reached, about 1).
    void uncoverLobby();
    void uncoverLevel();
    void uncoverGame();
    // A lost level taken back before the game screen has faded out: the return to the level list
    // is called off and the game screen shows again at once. False, changing nothing, when no such
    // return is under way or its screens have already swapped.
    bool cancelGameToLevel();

private:
    void lobbyToLevelStep(float dt);
    void levelToGameStep(float dt);
    void gameToLevelStep(float dt);
    void gameToGameStep(float dt);
    void gameFinishStep(float dt);
};

}  // namespace screens

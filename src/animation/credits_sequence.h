#pragma once
// What both credits sequences share: a background fades in halfway over the game screen, later
// the rest of the way, the level-select screen takes the game screen's place under it, and it all
// fades out to show the level list.

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class SceneObject;
class Sprite;
class UiAlpha;
}  // namespace engine

namespace animation {

class CreditsSequence : public engine::Component {
public:
    using Component::Component;

    // Scene-set references.
    engine::Handle<engine::SceneObject> gameCreditsPanel;
    engine::Handle<engine::Sprite> gameBlock;
    engine::Handle<engine::Sprite> levelBlock;
    engine::Handle<engine::SceneObject> gamePanel;
    engine::Handle<engine::SceneObject> levelPanel;
    engine::Handle<engine::UiAlpha> background;
    // Settings.
    float bgFadeInAlpha = 0.7f;
    float bgFadeInDuration = 1.0f;
    float bgFullFadeInDuration = 1.0f;
    float allFadeOutDuration = 1.0f;
    // Each is the alpha itself: advanced, then written.
    float BG_FADEIN_ALPHA_CALC = 0.0f;
    float BG_FULL_FADEIN_ALPHA_CALC = 0.0f;
    float ALL_FADEOUT_ALPHA_CALC = 0.0f;

protected:
    // One frame of the half fade; true once the background shows `bgFadeInAlpha`, where the full
    // fade takes over.
    bool halfFadeStep(float dt);
    // One frame of the full fade; true once the background is opaque.
    bool fullFadeStep(float dt);
    // The level-select screen in the game screen's place, under the opaque background.
    void swapScreens();
    // One frame of the fade out of `ALL_FADEOUT_ALPHA_CALC`; true once it is clear.
    bool fadeOutStep(float dt);
};

}  // namespace animation

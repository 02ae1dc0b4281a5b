#pragma once
// The pieces buildEnding puts together; each builds one part of the ending and returns nothing
// that the others need but what SceneParts and the game controller already hold.

namespace engine {
class Scene;
class SceneObject;
class UiAlpha;
class UiImage;
}  // namespace engine
namespace game {
class GameScript;
}

namespace scene {

struct SceneParts;

struct CreditsBackdrop {
    engine::UiImage& image;
    engine::UiAlpha& fade;
};

// A full-screen background under a credits panel, transparent at first, that takes every press on
// the panel so none reaches a control beneath it.
CreditsBackdrop makeCreditsBackdrop(engine::SceneObject& panel, const char* name);

// The credits card over the lobby, hidden; the lobby's credits control opens it.
void buildCreditsCard(SceneParts& parts);
// The scrolling credits, hidden, on the game controller's creditsBgImage.
void buildScrollingCredits(SceneParts& parts, game::GameScript& controller);
// The drifting stars and the twinkling lights behind the screens.
void buildStarField(engine::Scene& scene);

}  // namespace scene

#pragma once
// The pieces buildEnding puts together; each builds one part of the ending and returns nothing
// that the others need but what SceneParts and the game controller already hold.

namespace engine {
class Scene;
}
namespace game {
class GameScript;
}
namespace screens {
class PanelTransition;
}

namespace scene {

struct SceneParts;

// The credits card over the lobby, hidden, bound to the lobby's credits control.
void buildCreditsCard(SceneParts& parts, screens::PanelTransition& transition);
// The scrolling credits, hidden, on the game controller's creditsBgImage.
void buildScrollingCredits(SceneParts& parts, game::GameScript& controller);
// The drifting stars and the twinkling lights behind the screens.
void buildStarField(engine::Scene& scene);

}  // namespace scene

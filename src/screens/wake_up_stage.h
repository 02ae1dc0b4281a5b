#pragma once
// The ending as a moment of its own: from the finish's full cover until the scrolling credits
// give the screen back, the sleeper lies large in the middle of the empty game screen and the
// game's controls stand aside; then she returns to her corner and the controls come back.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace screens {

class KiraWakeUp;
class PanelTransition;

class WakeUpStage final : public engine::Component {
public:
    using Component::Component;

    void update(float dt) override;

    // Scene-set references.
    engine::Handle<PanelTransition> transition;
    engine::Handle<KiraWakeUp> kira;
    // The sleeper and her bear, laid out in one rectangle whose size scales them.
    engine::Handle<engine::SceneObject> dream;
    engine::Handle<engine::SceneObject> gamePanel;
    // The scrolling credits' panel: while it shows over the game screen, the ending goes on.
    engine::Handle<engine::SceneObject> creditsPanel;
    // The controls the ending hides.
    std::vector<engine::Handle<engine::SceneObject>> controls;
    // How much larger she shows in the middle than in her corner.
    float stageScale = 2.5f;

    // Whether the ending holds the stage now.
    bool staged() const { return staged_; }

private:
    bool endingShows() const;
    void stage();
    void unstage();

    bool staged_ = false;
    // Her corner's rectangle, kept while she is on the stage.
    engine::Vec2 cornerAnchor{0.0f};
    engine::Vec2 cornerPivot{0.0f};
    engine::Vec2 cornerPosition{0.0f};
    engine::Vec2 cornerSize{0.0f};
};

}  // namespace screens

#include "game/game_script.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/scene_parts.h"
#include "screens/kira_wake_up.h"
#include "screens/panel_transition.h"

namespace scene {

void buildEnding(SceneParts& parts, game::GameScript& controller) {
    engine::SceneObject& main = *parts.main;
    auto& kira = main.addComponent<screens::KiraWakeUp>();
    kira.kiraSprites = parts.kiraSprites;
    kira.bear = parts.bear;
    kira.bearEye = parts.bearEye;
    if (auto* transition = main.getComponent<screens::PanelTransition>()) {
        buildCreditsCard(parts, *transition);
    }
    buildScrollingCredits(parts, controller);
    buildStarField(main.scene());
}

}  // namespace scene

/*
 * Completes the main object with the wake-up component and the stage that refers to it, and has
 * the credits and the stars built in between. The stage is filled last because it takes handles to
 * things made earlier: the wake-up component, the scrolling credits and the game screen's
 * controls. The panel transition must already be on the main object, or the credits card is not
 * built and the stage gets no transition.
 */
#include "game/game_script.h"
#include "scene/ending_parts.h"
#include "scene/ending_scene.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/kira_wake_up.h"
#include "screens/panel_transition.h"
#include "screens/wake_up_stage.h"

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

    auto& stage = main.addComponent<screens::WakeUpStage>();
    stage.kira = engine::handleOf(kira);
    if (auto* transition = main.getComponent<screens::PanelTransition>()) {
        stage.transition = engine::handleOf(*transition);
    }
    stage.dream = parts.dream;
    stage.stageScale = parts.dreamStageScale;
    stage.gamePanel = parts.gamePanel;
    // Found by name because buildScrollingCredits returns nothing; this lookup has to stay after
    // that call.
    if (engine::SceneObject* credits = parts.canvas->findChild(SCROLLING_CREDITS_OBJECT)) {
        stage.creditsPanel = credits->handle();
    }
    for (const char* name : {GAME_LEVELS_OBJECT, GAME_RESTART_OBJECT, GAME_UNDO_OBJECT, GAME_STEPS_OBJECT}) {
        if (engine::SceneObject* control = parts.gamePanel->findChild(name)) {
            stage.controls.push_back(control->handle());
        }
    }
}

}  // namespace scene

/*
 * Builds the ending's parts on the main object and joins them by handles. The character component
 * comes first, then the credits and stars, then the stage that refers to them, and last the skip
 * component, which needs both the stage and the character. The screens, the game controls and the
 * main object must already exist, since they are looked up here.
 */
#include "animation/credits_animation_up.h"
#include "animation/ending_skip.h"
#include "engine/ui.h"
#include "game/game_script.h"
#include "scene/control_lists.h"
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
    buildCreditsCard(parts);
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
    // Looked up only after buildScrollingCredits has run, as the panel does not exist before that
    // call.
    if (engine::SceneObject* credits = parts.canvas->findChild(SCROLLING_CREDITS_OBJECT)) {
        stage.creditsPanel = credits->handle();
    }
    // Every control of the game screen, and the counter, stand aside for the wake-up.
    for (const ControlSpec& spec : GAME_CONTROLS) {
        // A control that is not found by name is left out, so the list receives handles of
        // existing objects only.
        if (engine::SceneObject* control = parts.gamePanel->findChild(spec.name)) {
            stage.controls.push_back(control->handle());
        }
    }
    if (engine::SceneObject* counter = parts.gamePanel->findChild(GAME_STEPS_OBJECT)) {
        stage.controls.push_back(counter->handle());
    }

    auto& skip = main.addComponent<animation::EndingSkip>();
    skip.stage = engine::handleOf(stage);
    skip.kira = engine::handleOf(kira);
    // The credits animation is reached through the controller's background image, whose object
    // carries the component. If either is absent, skip.credits keeps its initial value.
    if (auto* backdrop = controller.credits.creditsBgImage.get()) {
        if (auto* credits = backdrop->object().getComponent<animation::CreditsAnimationUp>()) {
            skip.credits = engine::handleOf(*credits);
        }
    }
}

}  // namespace scene

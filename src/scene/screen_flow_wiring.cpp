/*
 * Connects screens that are already built to the transition, the game controller and the hint
 * guide. Handles are copied out of the scene parts, and the controls are then looked up by object
 * name under their screen and given click handlers. Everything read from the parts must be in
 * place before these functions run. The handlers keep handles and resolve them at each press, so a
 * press whose target has gone does nothing. A control that is absent, or has no button, is passed
 * over.
 */
#include "animation/game_intro_animation.h"
#include "game/game_script.h"
#include "game/hint_guide.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/apple_tv_support.h"
#include "screens/panel_transition.h"
#include "screens/transition_guard.h"

namespace scene {

namespace {

// The handles are taken as they stand now, so a cover made after this call would not reach the
// transition.
void wireTransition(SceneParts& parts, screens::PanelTransition& transition) {
    transition.lobbyObject = parts.lobby;
    transition.gameOverObject = parts.gameOver;
    transition.levelObject = parts.levelSelect;
    transition.gamePanel = parts.gamePanel;
    transition.platform = parts.platform;
    transition.lobbyBlockObject = parts.lobbyBlockObject;
    transition.levelBlockObject = parts.levelBlockObject;
    transition.gameBlockObject = parts.gameBlockObject;
}

void wireController(SceneParts& parts, game::GameScript& controller) {
    controller.introCard.introductionText = parts.introductionText;
    controller.introCard.introductionTextImage = parts.introductionTextImage;
    controller.levelSelect.bgAnimatedImage = parts.bgAnimatedImage;
    controller.levelSelect.scrollContent = parts.scrollContent;
    controller.levelSelect.levelScrollRect = parts.levelScrollRect;
    controller.levelSelect.levelButtons = parts.levelButtons;
    // The counter's text must sit on the named object itself. Without it the controller's step
    // counter is left as it was.
    if (engine::SceneObject* counter = parts.gamePanel->findChild(GAME_STEPS_OBJECT)) {
        if (auto* text = counter->getComponent<engine::UiText>()) {
            controller.stepCounter = engine::handleOf(*text);
        }
    }
}

// A press in the middle of a fade would leave two screens crossed.
void bindControl(engine::SceneObject& screen, const char* name, const engine::Handle<screens::PanelTransition>& transition,
                 void (game::GameScript::*operation)(), engine::Handle<game::GameScript> controller) {
    // A missing object and an object without a button both end as a null button, so one test
    // covers the two.
    engine::SceneObject* control = screen.findChild(name);
    auto* button = control != nullptr ? control->getComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // The handle and the member pointer are captured by value, since the handler outlives this
    // call.
    button->addClickHandler(screens::whenNoTransitionPlays(transition, [controller, operation] {
        if (auto* target = controller.get()) {
            (target->*operation)();
        }
    }));
}

// Undo has its own say on when it acts: also in the way out of a lost level, which is a transition.
void bindUndo(engine::SceneObject& screen, engine::Handle<game::GameScript> controller) {
    engine::SceneObject* control = screen.findChild(GAME_UNDO_OBJECT);
    auto* button = control != nullptr ? control->getComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // Bound without the transition check of bindControl, which would swallow the presses made on
    // the way out of a lost level.
    button->addClickHandler([controller] {
        if (auto* target = controller.get()) {
            target->undo();
        }
    });
}

void wireRemoteControl(SceneParts& parts) {
    auto& remote = parts.levelSelect->addComponent<screens::AppleTvSupport>();
    // The remote gets the objects that carry the buttons, in the order of the level list.
    for (const auto& button : parts.levelButtons) {
        remote.levelButtons.push_back(button->object().handle());
    }
    if (engine::SceneObject* play = parts.gameIntroPanel->findChild(INTRO_PLAY_OBJECT)) {
        if (auto* button = play->getComponent<engine::Button>()) {
            remote.introPlayButton = engine::handleOf(*button);
        }
    }
}

}  // namespace

// Meant to run once for a scene: a second call would add another remote component and bind the
// controls again.
void wireScreenFlow(SceneParts& parts, game::GameScript& controller, screens::PanelTransition& transition) {
    wireTransition(parts, transition);
    wireController(parts, controller);
    // The intro animation sits on the same object as the introduction picture, so it is reached
    // through that picture.
    if (auto* intro = parts.introductionTextImage->object().getComponent<animation::GameIntroAnimation>()) {
        intro->transitionObject = parts.main;
    }
    const auto transitionHandle = engine::handleOf(transition);
    const auto controllerHandle = engine::handleOf(controller);
    bindControl(*parts.gamePanel, GAME_RESTART_OBJECT, transitionHandle, &game::GameScript::restartGame,
                controllerHandle);
    bindControl(*parts.gamePanel, GAME_LEVELS_OBJECT, transitionHandle, &game::GameScript::goLevelPanel,
                controllerHandle);
    bindUndo(*parts.gamePanel, controllerHandle);
    bindControl(*parts.levelSelect, LEVELS_BACK_OBJECT, transitionHandle, &game::GameScript::goLobbyPanel,
                controllerHandle);
    wireRemoteControl(parts);
}

void wireHint(SceneParts& parts, game::GameScript& controller, game::HintGuide& guide,
              screens::PanelTransition& transition) {
    // Set before the button is looked up, so the guide has its references even where the screen
    // has no hint control.
    guide.controller = engine::handleOf(controller);
    guide.note = parts.hintNote;
    guide.noteText = parts.hintNoteText;
    engine::SceneObject* control = parts.gamePanel->findChild(GAME_HINT_OBJECT);
    auto* button = control != nullptr ? control->getComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    button->addClickHandler(screens::whenNoTransitionPlays(engine::handleOf(transition), [handle = engine::handleOf(guide)] {
        if (auto* target = handle.get()) {
            target->requestHint();
        }
    }));
}

}  // namespace scene

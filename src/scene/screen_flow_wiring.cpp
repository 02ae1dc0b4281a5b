/*
 * Hands the objects gathered in SceneParts to the components that run the game: the transition,
 * the game controller, the intro animation, the remote control support and the hint guide. The
 * assignments take what the parts hold at that moment, so the builders must have filled them
 * first. A few objects have no field in SceneParts and are looked up by name under their screen
 * instead.
 */
#include "animation/game_intro_animation.h"
#include "game/game_script.h"
#include "game/hint_guide.h"
#include "game/level_summary.h"
#include "scene/scene_parts.h"
#include "scene/screen_flow.h"
#include "screens/apple_tv_support.h"
#include "screens/panel_transition.h"

namespace scene {

namespace {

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
    controller.levelSelect.chapterMarkers = parts.chapterMarkers;
    // Found by name; without a summary object under the level list, the controller's handle keeps
    // the value it had.
    if (engine::SceneObject* summary = parts.levelSelect->findChild(game::LEVEL_SUMMARY_OBJECT)) {
        controller.levelSelect.summary = engine::handleOf(*summary->getComponent<engine::UiText>());
    }
    if (engine::SceneObject* counter = parts.gamePanel->findChild(GAME_STEPS_OBJECT)) {
        if (auto* text = counter->getComponent<engine::UiText>()) {
            controller.stepCounter = engine::handleOf(*text);
        }
    }
}

void wireRemoteControl(SceneParts& parts) {
    // The component is added here rather than looked up, so a second wiring pass would put another
    // one on the level list.
    auto& remote = parts.levelSelect->addComponent<screens::AppleTvSupport>();
    // The parts hold button components, but the remote takes their objects, in the same order, so
    // an index means the same button in both lists.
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

void wireScreenFlow(SceneParts& parts, game::GameScript& controller, screens::PanelTransition& transition) {
    wireTransition(parts, transition);
    wireController(parts, controller);
    // The intro animation is looked for on the object that carries the card's image, so the image
    // handle must be valid by now, even where no animation is attached.
    if (auto* intro = parts.introductionTextImage->object().getComponent<animation::GameIntroAnimation>()) {
        intro->transitionObject = parts.main;
    }
    wireRemoteControl(parts);
}

// Both note places are handed over, for an upright and a landscape screen, so nothing here depends
// on how the screen is held.
void wireHint(SceneParts& parts, game::GameScript& controller, game::HintGuide& guide) {
    guide.controller = engine::handleOf(controller);
    guide.note = parts.hintNote;
    guide.noteText = parts.hintNoteText;
    guide.uprightNote = parts.uprightNote;
    guide.landscapeNote = parts.landscapeNote;
}

}  // namespace scene

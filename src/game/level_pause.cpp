// A level held still under a shade until the player plays on or starts it again, and the loss's
// way to try again at once.
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "game/game_script.h"
#include "screens/panel_transition.h"
#include "screens/wake_up_stage.h"

namespace game {

bool GameScript::canPause() const {
    if (board.paused() || !board.platformCubes || board.held()) {
        return false;
    }
    if (rules.outcome != rules::PlayOutcome::Playing || rules.isGameOver) {
        return false;
    }
    const engine::SceneObject* panel = navigation.gamePanel.get();
    const engine::SceneObject* platform = board.platform.get();
    if (panel == nullptr || !panel->activeInHierarchy() || platform == nullptr || !platform->activeInHierarchy()) {
        return false;
    }
    if (const auto* transition = navigation.panelTransition.get(); transition != nullptr && transition->anyTransitionPlaying()) {
        return false;
    }
    const auto* stage = object().getComponent<screens::WakeUpStage>();
    return stage == nullptr || !stage->staged();
}

void GameScript::pauseGame() {
    if (!canPause()) {
        return;
    }
    board.setPaused(true);
    followPause();
}

void GameScript::resumeGame() {
    if (!board.paused()) {
        return;
    }
    board.setPaused(false);
    followPause();
}

bool GameScript::togglePause() {
    if (board.paused()) {
        resumeGame();
        return true;
    }
    if (!canPause()) {
        return false;
    }
    pauseGame();
    return true;
}

void GameScript::tryAgain() {
    if (rules.outcome != rules::PlayOutcome::Lost || !engine::isActive(navigation.gamePanel)) {
        return;
    }
    if (auto* transition = navigation.panelTransition.get(); transition != nullptr && transition->anyTransitionPlaying()) {
        // Only the way back to the list may be called off, and only while the game screen shows.
        if (!transition->gameToLevel || !transition->cancelGameToLevel()) {
            return;
        }
    }
    retryLevel();
}

void GameScript::followPause() {
    engine::setActive(pausePanel, board.paused());
    const bool lost = rules.outcome == rules::PlayOutcome::Lost && board.platformCubes.has_value() &&
                      engine::isActive(navigation.gamePanel);
    engine::setActive(tryAgainControl, lost);
}

}  // namespace game

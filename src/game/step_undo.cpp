// Taking steps back: each step's start is kept, and undo puts the board back as it stood then,
// also in the moment after a fatal step, before the game has left the level.
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "game/game_script.h"
#include "player/player.h"
#include "screens/panel_transition.h"

namespace game {

void GameScript::stepStarting() { history.recordStep(board, rules, engine().frameNumber()); }

bool GameScript::canUndo() const {
    if (history.stepsTaken() == 0 || !board.platformCubes) {
        return false;
    }
    const engine::SceneObject* panel = navigation.gamePanel.get();
    const engine::SceneObject* platform = board.platform.get();
    if (panel == nullptr || !panel->activeInHierarchy() || platform == nullptr || !platform->activeInHierarchy()) {
        return false;
    }
    // The only transition a step can be taken back in is the way out of a lost level, and only
    // while the game screen still shows.
    if (const auto* transition = navigation.panelTransition.get();
        transition != nullptr && (transition->lobbyToLevel || transition->levelToGame || transition->gameToGame ||
                                  transition->gameFinish)) {
        return false;
    }
    return !board.held();
}

void GameScript::undo() {
    if (!canUndo() || !history.undoStep(board, rules)) {
        return;
    }
    if (auto* transition = navigation.panelTransition.get()) {
        transition->cancelGameToLevel();
    }
}

// Over the intro card B still leaves the level, as it did before steps could be taken back.
void GameScript::gamepadBack() {
    if (engine::isActive(navigation.gamePanel) && board.platformCubes && !board.held()) {
        undo();
    } else {
        goBackOneScreen();
    }
}

}  // namespace game

/*
 * Names the screen by testing four panels in a fixed order and taking the first active one.
 */
#include "app/screen_on_show.h"

#include "game/game_script.h"

namespace app {

namespace {

// An empty handle counts as hidden.
bool shown(const engine::Handle<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.get();
    return object != nullptr && object->activeInHierarchy();
}

}  // namespace

std::string screenOnShow(const game::GameScript& game) {
    // Tested before the game panel, so "gameOver" wins when both are active.
    if (shown(game.navigation.gameOverObject)) {
        return "gameOver";
    }
    if (shown(game.navigation.gamePanel)) {
        return "game";
    }
    if (shown(game.navigation.levelObject)) {
        return "levels";
    }
    if (shown(game.navigation.lobbyObject)) {
        return "lobby";
    }
    return "none";
}

}  // namespace app

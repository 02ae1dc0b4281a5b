// Fading the whole board out: every character, then every cube still standing.
#include "board/cube.h"
#include "game/game_script.h"
#include "player/player.h"

namespace game {

void GameScript::hideAllObjects() {
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get()) {
            character->hidePlayer();
        }
    }
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([](board::Cube& cube) { cube.hideCude(); });
}

}  // namespace game

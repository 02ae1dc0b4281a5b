#pragma once
// The screen a player sees now, named as the page and its tests name it.

#include <string>

namespace game {
class GameScript;
}

namespace app {

// "lobby", "levels", "game", "gameOver" or "none"; the panel in front when several are on during a
// change of screen.
std::string screenOnShow(const game::GameScript& game);

}  // namespace app

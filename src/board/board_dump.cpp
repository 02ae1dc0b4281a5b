// The board as text for the log.
#include "board/level_build.h"
#include "engine/engine.h"
#include "game/game_script.h"

namespace game {

void GameScript::printCurrentLevel() { board::writeBoardDump(platformCubes, engine().log()); }

}  // namespace game

// The board as text for the log.
#include "board/board.h"
#include "board/level_build.h"
#include "engine/engine.h"

namespace board {

void Board::printCurrentLevel() { writeBoardDump(platformCubes, engine_.log()); }

}  // namespace board

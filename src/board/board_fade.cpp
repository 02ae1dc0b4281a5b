// Fading the whole board out as a level falls away: every character, then every cube still standing.
#include "board/board.h"
#include "board/cube.h"
#include "player/player.h"

namespace board {

void Board::hideAllObjects() {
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

}  // namespace board

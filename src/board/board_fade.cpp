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
    for (std::int32_t row = 0; row < platformCubes->rows(); ++row) {
        for (std::int32_t column = 0; column < platformCubes->columns(); ++column) {
            if (auto* cube = platformCubes->at(row, column).get()) {
                cube->hideCude();
            }
        }
    }
}

}  // namespace board

#pragma once
// What a browser test reads of the game in play, as one JSON object: the screen on show, the level,
// where each character stands, and how many cubes stand and have sunk.

#include <cstdint>
#include <string>

namespace game {
class GameScript;
}

namespace app {

class PageStatus {
public:
    // {"screen": "lobby" | "levels" | "game" | "gameOver" | "none", "level": N,
    //  "players": [[row, column], ...], "cubes": standing, "sunkCubes": N}, where the sunk cubes are
    // those gone since the most that stood in this level (a restart stands them all up again).
    std::string read(const game::GameScript& game);

private:
    std::int32_t level_ = 0;
    std::size_t most_ = 0;
};

}  // namespace app

#pragma once
// What a browser test reads of the game in play, as one JSON object: the screen on show, the level,
// where each character stands and whether they take a step, how many cubes stand and have sunk,
// and where the controls that take a tap are.

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {
class GameScript;
}

namespace app {

class PageStatus {
public:
    // {"screen": "lobby" | "levels" | "game" | "gameOver" | "none", "level": N,
    //  "players": [[row, column], ...], "playersReady": true when every character stands still and
    //  takes a step, "cubes": standing, "sunkCubes": N, "buttons": {name: [x, y, width, height], ...}}, where the
    // sunk cubes are those gone since the most that stood in this level (a restart stands them all
    // up again) and each button that takes a tap now is given by its middle, from the canvas's top
    // left corner, and its size, as fractions of the canvas.
    // Built when asked for: the page asks only while a browser test runs.
    std::string read(const game::GameScript& game);
    // Once a frame, the little that cannot be seen afterwards: the level played, and the most cubes
    // that stood in it (a cube that sinks between two reads still counts as sunk). Returns how
    // many stand now.
    std::size_t track(const game::GameScript& game);

private:
    std::int32_t level_ = 0;
    std::size_t most_ = 0;
};

}  // namespace app

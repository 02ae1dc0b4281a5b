#pragma once
// A cube's own sound, which the rules play on arrival while the sound-effects switch is on.

namespace board {
class Cube;
}

namespace rules {

void playCubeSound(board::Cube& cube);

}  // namespace rules

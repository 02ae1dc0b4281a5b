#pragma once
// A character's grid position: the cell it stands on (or is nearest to) and where its last step began.

#include <cstdint>
#include <string>

namespace player {

struct PlayerInfo {
    // The character's cell code; names it when the rules look it up.
    std::string code;
    // Grid row and column of the cell the character stands on.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Grid row and column of the cell its last step or transfer began on.
    std::int32_t beforeX = 0;
    std::int32_t beforeY = 0;
};

}  // namespace player

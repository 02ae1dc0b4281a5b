#pragma once
// Text rules the game's decisions rest on.

#include <string_view>

namespace game {

// True when the text is empty after trimming white space at both ends: an introduction entry of
// only blanks means the level has no intro card.
bool isBlank(std::string_view text);

}  // namespace game

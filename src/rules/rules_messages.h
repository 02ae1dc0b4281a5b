#pragma once
// The names of the messages the rules answer (through the game controller) that are sent from the
// screens and the intro card above; those a character or a cube sends stand with them, below.

#include <string_view>

namespace rules {

inline constexpr std::string_view HIDE_GAME_OVER_TEXT_MESSAGE = "hideGameOverText";

}  // namespace rules

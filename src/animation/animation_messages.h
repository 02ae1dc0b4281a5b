#pragma once
// The names of the messages the intro card sends to the game controller above.

#include <string_view>

namespace animation {

inline constexpr std::string_view CHECK_TUTORIAL_MESSAGE = "checkTutorial";

}  // namespace animation

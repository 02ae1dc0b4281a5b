#pragma once
// The names of the messages the board answers (through the game controller and, in the preview,
// its own component), and of those a cube sends to the rules above.

#include <string_view>

namespace board {

inline constexpr std::string_view UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE = "unlockPlayerForIntroAnimation";
inline constexpr std::string_view CLEAR_PLATFORM_MESSAGE = "clearPlatform";
inline constexpr std::string_view CLEAR_CUBE_FROM_OBJECTS_MESSAGE = "clearCubeFromObjects";
inline constexpr std::string_view KILL_PLAYER_ANIMATION_MESSAGE = "killPlayerAnimation";

}  // namespace board

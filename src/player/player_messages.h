#pragma once
// The names of the messages a character sends: its step's end and its death. The rules and the
// screens above answer them (through the game controller); the names stand here, with the lowest
// of their users, since this folder may not include those above it.

#include <string_view>

namespace player {

inline constexpr std::string_view BREAK_CUBE_MESSAGE = "breakCube";
inline constexpr std::string_view CHECK_GAME_STATUS_MESSAGE = "checkGameStatus";
inline constexpr std::string_view SHOW_GAME_OVER_TEXT_MESSAGE = "showGameOverText";
inline constexpr std::string_view GAME_OVER_PLAYER_FALLED_MESSAGE = "gameOverPlayerFalled";
inline constexpr std::string_view GO_GAME_TO_LEVEL_MESSAGE = "goGameToLevel";

}  // namespace player

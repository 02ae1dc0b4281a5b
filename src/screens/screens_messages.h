#pragma once
// The names of the messages the screens answer (the level-screen character, and the navigation and
// level list through the game controller), and of those the screens send to the controller and
// the credits above.

#include <string_view>

namespace screens {

inline constexpr std::string_view GO_LOBBY_TO_LEVEL_MESSAGE = "goLobbyToLevel";
inline constexpr std::string_view LEVEL_SCROLL_RIGHT_MESSAGE = "levelScrollRight";
inline constexpr std::string_view SELECT_LAST_LEVEL_MESSAGE = "selectLastLevel";
inline constexpr std::string_view UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE = "unlockPlayerForNoIntroAnimation";
inline constexpr std::string_view SET_KIRA_WAKEUP_FIRST_MESSAGE = "setKiraWakeupFirst";
inline constexpr std::string_view START_KIRA_WAKEUP_ANIMATION_MESSAGE = "startKiraWakeupAnimation";
inline constexpr std::string_view START_CREDITS_ANIMATION_MESSAGE = "startCreditsAnimation";
// Escape over the ending: the ending's skip answers it where the player has seen the ending before.
inline constexpr std::string_view SKIP_ENDING_MESSAGE = "skipEnding";
// No component answers it: a remote-control component would.
inline constexpr std::string_view ATV_SELECT_LEVEL_MESSAGE = "atvSelectLevel";

}  // namespace screens

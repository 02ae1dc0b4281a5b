#pragma once
// What the credits say besides the language file's words: the game's name, which no language
// translates, and how many libraries they thank, one line each in the file's "creditsLibraries".

#include <cstddef>
#include <string_view>

namespace scene {

inline constexpr std::string_view GAME_NAME = "Stepfall";
inline constexpr std::size_t LIBRARY_CREDIT_LINES = 8;

}  // namespace scene

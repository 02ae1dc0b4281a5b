#pragma once
// What the credits say besides the language file's words: the game's name, which no language
// translates, how many libraries the files thank, one line each in their "creditsLibraries", and
// which of those lines this build shows: the libraries it links (the build names them by their
// lines; src/CMakeLists.txt).

#include <array>
#include <cstddef>
#include <string_view>

namespace scene {

inline constexpr std::string_view GAME_NAME = "Stepfall";
inline constexpr std::size_t LIBRARY_CREDIT_LINES = 9;
inline constexpr std::array CREDITED_LIBRARIES = {STEPFALL_CREDITED_LIBRARIES};
static_assert([] {
    for (const std::size_t line : CREDITED_LIBRARIES) {
        if (line >= LIBRARY_CREDIT_LINES) {
            return false;
        }
    }
    return true;
}(), "a credited library is a line of the language files' creditsLibraries");

}  // namespace scene

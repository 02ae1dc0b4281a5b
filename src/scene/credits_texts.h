#pragma once
// What the credits say: the game, its makers, and the libraries it stands on with their licences.

#include <array>
#include <string_view>

namespace scene {

inline constexpr std::string_view CREDITS_TITLE = "Stepfall";
inline constexpr std::string_view CREDITS_MAKERS = "A game by the Stepfall team";
inline constexpr std::string_view CREDITS_BUILT_WITH = "Built with";
// Short enough for one line on a phone held upright.
inline constexpr std::array<std::string_view, 8> LIBRARY_CREDITS = {
    "SDL2, SDL2_ttf and SDL2_mixer - zlib licence",
    "FreeType - FreeType licence",
    "HarfBuzz - MIT licence",
    "FriBidi - GNU LGPL 2.1 or later",
    "fontconfig - MIT-style licence",
    "nlohmann/json - MIT licence",
    "GLM - MIT licence",
    "Noto fonts - SIL Open Font Licence 1.1",
};
inline constexpr std::string_view CREDITS_THANKS = "Thank you for playing";

}  // namespace scene

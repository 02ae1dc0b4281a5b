#pragma once
// The font families the game's texts are drawn with, first choice first: the Latin, Cyrillic and
// Greek face, then the Arabic one, then the Chinese one. The desktop finds them through fontconfig;
// the browser names them to its canvas in this order and adds its own fallback.

#include <array>

namespace frontend {

inline constexpr std::array<const char*, 3> FONT_FAMILIES = {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK SC"};

}  // namespace frontend

#pragma once
// The calm night-dream colours the screens share.

#include "engine/math.h"

namespace scene {

inline constexpr engine::Color NIGHT_DEEP{0.02f, 0.03f, 0.09f, 1.0f};
inline constexpr engine::Color NIGHT_SKY{0.09f, 0.11f, 0.26f, 1.0f};
inline constexpr engine::Color DUSK_VIOLET{0.36f, 0.30f, 0.62f, 1.0f};
inline constexpr engine::Color DREAM_LAVENDER{0.74f, 0.70f, 0.96f, 1.0f};
inline constexpr engine::Color MOONLIGHT{0.95f, 0.93f, 0.84f, 1.0f};
// The warm gold of what the game hands the player: the hint's marks, a level's star.
inline constexpr engine::Color STAR_GOLD{1.0f, 0.80f, 0.32f, 1.0f};

// The same colour, transparent: a cover that starts out hiding nothing.
constexpr engine::Color transparent(engine::Color color) {
    color.a = 0.0f;
    return color;
}

}  // namespace scene

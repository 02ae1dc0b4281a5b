#pragma once
// The character template "Prefabs/p": a small sleepy dreamer in a nightcap with a little bear
// companion, built from simple shapes whose looks come from the content.

#include <string_view>

namespace engine {
class Engine;
}

namespace scene {

inline constexpr std::string_view CHARACTER_TEMPLATE = "Prefabs/p";

// The template's drop: a fall passes the level's end height about 1.85 s after the character
// leaves its spot (a hundredth of fallSpeed of the remaining way to -100 goes per second).
inline constexpr float CHARACTER_FALL_SPEED = 6.0f;

void registerCharacterTemplate(engine::Engine& engine);

}  // namespace scene

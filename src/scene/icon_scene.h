#pragma once
// The game's icon, built as an interface of its own: the night sky on a rounded square with the
// moon, and, where the icon is large enough to tell them apart, the dreamer asleep beside her bear.

#include "engine/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace scene {

// The icon is laid out on a square of this many interface units, whatever its size in pixels.
inline constexpr float ICON_CANVAS_UNITS = 512.0f;
// Below this many pixels the figures would blur into specks: the icon shows the moon alone.
inline constexpr int ICON_FIGURES_FROM_PIXELS = 48;

// Builds the icon for a square of `pixels` pixels in the engine's scene; returns its canvas.
engine::SceneObject& buildIconScene(engine::Engine& engine, int pixels);

}  // namespace scene

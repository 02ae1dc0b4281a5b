#pragma once
// Draws one interface canvas alone, on a transparent ground, in the GL context that is current and
// reads it back: the game's icon, for the icon files and for the window's own icon.

#include "frontend/gl/gl_profile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace frontend::sdl {

// Lays the canvas out over `pixels` x `pixels` (its own size in units fills them) and returns its
// RGBA pixels, rows from the top, not premultiplied; nothing when the picture could not be drawn
// (said in the log). The context's bound framebuffer is the default one afterwards.
std::optional<std::vector<std::uint8_t>> drawCanvasPixels(engine::SceneObject& canvas, float canvasUnits, int pixels,
                                                          gl::GlProfile profile, engine::Log& log);

}  // namespace frontend::sdl

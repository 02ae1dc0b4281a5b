#pragma once
// Reads back what the current framebuffer shows, for pictures a platform saves or compares.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace frontend::gl {

// Red, green, blue and alpha, a byte each.
inline constexpr std::size_t READBACK_CHANNELS = 4;

// The framebuffer's width x height pixels, rows from the top as image files have them (OpenGL's
// run from the bottom).
std::vector<std::uint8_t> readRowsFromTop(int width, int height);

}  // namespace frontend::gl

#pragma once
// Saves what the current framebuffer shows as a PNG file, opaque (a screenshot) or with its
// transparency (a picture such as the game's icon).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend::sdl {

// Reads the framebuffer's width x height pixels and writes them to `file`; false with `error` set
// when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

// The framebuffer's width x height pixels with their alpha, rows from the top, for a picture drawn
// on a transparent ground with premultiplied colours: the premultiplying undone.
std::vector<std::uint8_t> readTransparentPixels(int width, int height);

// Writes such pixels to `file`; a file named *.svg gets an SVG document that carries the PNG.
// False with `error` set when the file cannot be written.
bool savePicturePixels(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
                       std::string& error);

}  // namespace frontend::sdl

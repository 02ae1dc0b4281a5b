#pragma once
// Saves what the current framebuffer shows as a PNG file, opaque (a screenshot) or with its
// transparency (a picture such as the game's icon).

#include <filesystem>
#include <string>

namespace frontend::sdl {

// Reads the framebuffer's width x height pixels and writes them to `file`; false with `error` set
// when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

// The same with the framebuffer's alpha kept, for a picture drawn on a transparent ground with
// premultiplied colours. A file named *.svg gets an SVG document that carries the PNG.
bool saveTransparentPicture(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace frontend::sdl

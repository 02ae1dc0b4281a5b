#pragma once
// Saves what the current framebuffer shows as a PNG file.

#include <filesystem>
#include <string>

namespace frontend::gl {

// Reads the framebuffer's width x height pixels and writes them to `file`; false with `error` set
// when the file cannot be written.
bool saveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace frontend::gl

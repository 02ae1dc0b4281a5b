#pragma once
// --render-icon: the game's icon drawn by its own picture code, for the desktop's launcher.

#include <filesystem>

namespace app {

// Draws the icon `pixels` square into `file` (a PNG, or an SVG carrying one); returns the exit status.
int renderIcon(int pixels, const std::filesystem::path& file);

}  // namespace app

#pragma once
// Where F12 keeps the pictures it takes of the screen.

#include <filesystem>
#include <optional>

namespace app {

// The desktop's pictures folder ($XDG_PICTURES_DIR) when it names one; otherwise "screenshots/" in
// the data folder; nothing (F12 does nothing) when there is neither.
std::filesystem::path snapshotFolder(const std::optional<std::filesystem::path>& dataDir);

}  // namespace app

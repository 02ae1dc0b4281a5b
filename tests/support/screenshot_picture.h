#pragma once
// Reading the game's saved screenshots back for checks, and keeping the GL driver loaded between
// the windows of one test run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace test {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // Rows counted from the bottom, as the interface counts them.
    float luminance(int x, int yUp) const;
    // The share of pixels in a box bright enough to be light text or a pale cube.
    float brightShare(int left, int bottom, int right, int top, float threshold = 180.0f) const;
};

std::optional<Picture> readPng(const std::filesystem::path& file);

// Each window's end unloads Mesa's driver, and the leak checker then blames what the driver kept
// on code it can no longer name. A display of our own, never closed, keeps the driver loaded.
void holdGlDriverLoaded();

}  // namespace test

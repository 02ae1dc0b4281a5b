#pragma once
// Reading the game's saved screenshots back for checks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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

// Where a test's screenshots go, with the window set to render offscreen into a dummy sound device:
// the folder named by STEPFALL_SCREENSHOT_DIR when set (to look at them), else a scratch folder
// removed with the object.
class ScreenshotFolder {
public:
    ScreenshotFolder();
    ~ScreenshotFolder();
    ScreenshotFolder(const ScreenshotFolder&) = delete;
    ScreenshotFolder& operator=(const ScreenshotFolder&) = delete;

    std::filesystem::path file(const std::string& name) const { return folder_ / (name + ".png"); }

private:
    std::filesystem::path folder_;
    bool scratch_ = false;
};

}  // namespace test

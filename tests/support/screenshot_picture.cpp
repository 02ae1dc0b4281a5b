/*
 * Loads PNG files through libpng's simplified API into packed RGB bytes and measures brightness in
 * them. The folder class also sets SDL's driver variables, so it must be constructed before SDL
 * starts; they stay set after it is gone.
 */
#include "support/screenshot_picture.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace test {

float Picture::luminance(int x, int yUp) const {
    // Rows are stored top first, three bytes a pixel: in a picture 4 wide and 3 high, x 1 and yUp
    // 0 give (2 * 4 + 1) * 3 = 27. The caller keeps both coordinates inside the picture.
    const std::size_t at =
        (static_cast<std::size_t>(height - 1 - yUp) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3u;
    return 0.3f * rgb[at] + 0.59f * rgb[at + 1] + 0.11f * rgb[at + 2];
}

// The right and top edges are excluded and the box is clipped to the picture; one with no pixels
// left gives 0.
float Picture::brightShare(int left, int bottom, int right, int top, float threshold) const {
    int bright = 0;
    int total = 0;
    for (int y = std::max(bottom, 0); y < std::min(top, height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
            ++total;
            bright += luminance(x, y) > threshold ? 1 : 0;
        }
    }
    return total > 0 ? static_cast<float>(bright) / static_cast<float>(total) : 0.0f;
}

std::optional<Picture> readPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, file.c_str()) == 0) {
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGB;
    Picture picture;
    picture.width = static_cast<int>(png.width);
    picture.height = static_cast<int>(png.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, as luminance() expects.
    if (png_image_finish_read(&png, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    return picture;
}

ScreenshotFolder::ScreenshotFolder() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (const char* kept = std::getenv("STEPFALL_SCREENSHOT_DIR"); kept != nullptr && *kept != '\0') {
        folder_ = kept;
        std::filesystem::create_directories(folder_);
        return;
    }
    // The counter separates folders within one process, the process id those of different
    // processes.
    static int made = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("stepfall-shots-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    std::filesystem::create_directories(folder_);
    scratch_ = true;
}

ScreenshotFolder::~ScreenshotFolder() {
    if (scratch_) {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
}

}  // namespace test

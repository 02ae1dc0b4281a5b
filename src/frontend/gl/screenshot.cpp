/*
 * Reads the framebuffer as RGBA, turns the rows over while dropping alpha, and hands the packed
 * RGB image to libpng's simplified API. It reads whatever framebuffer is bound on the current
 * context.
 */
#include "frontend/gl/screenshot.h"

#include "frontend/gl/gl_api.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace frontend::gl {

bool saveScreenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    // Checked before the sizes are cast to unsigned types, where a negative one would become huge.
    if (width <= 0 || height <= 0) {
        error = "the window has no pixels";
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run from the bottom, a PNG's from the top; the window has no transparency.
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width) * 3u * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - y);
        std::uint8_t* target = image.data() + static_cast<std::size_t>(width) * 3u * static_cast<std::size_t>(y);
        // Four bytes are stepped over in the source for three in the target: pixel 2 goes from
        // offset 8 to offset 6.
        for (int x = 0; x < width; ++x) {
            std::memcpy(target + x * 3, source + x * 4, 3);
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB;
    // The row stride of 0 tells libpng that the rows follow each other without gaps, as they do in
    // image.
    if (png_image_write_to_file(&png, file.c_str(), 0, image.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace frontend::gl

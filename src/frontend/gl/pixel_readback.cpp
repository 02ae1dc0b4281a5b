/*
 * Copies the framebuffer into memory in one read, then turns its rows over into a second buffer.
 */
#include "frontend/gl/pixel_readback.h"

#include "frontend/gl/gl_api.h"

#include <cstring>

namespace frontend::gl {

std::vector<std::uint8_t> readRowsFromTop(int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * READBACK_CHANNELS;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows are packed with no padding, as rowBytes assumes; the setting stays in force after the
    // call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint8_t> rows(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 is copied from row 2.
        std::memcpy(rows.data() + rowBytes * static_cast<std::size_t>(y),
                    pixels.data() + rowBytes * static_cast<std::size_t>(height - 1 - y), rowBytes);
    }
    return rows;
}

}  // namespace frontend::gl

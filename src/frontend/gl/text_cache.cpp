/*
 * Turns a text request into a single-channel GL texture, rendering it on the first request and
 * finding it by a string key afterwards. Each lookup stamps the entry with the current frame
 * number, and endFrame drops entries whose stamp has grown too old. Ages therefore count calls of
 * endFrame, which belongs once at the end of each frame.
 */
#include "frontend/gl/text_cache.h"

#include <algorithm>

namespace frontend::gl {

namespace {

// Frames a texture survives unused: a screen shown again soon after reuses its texts.
constexpr std::uint64_t KEEP_FRAMES = 600;
constexpr int SMALLEST_PIXEL_SIZE = 4;
constexpr int LARGEST_PIXEL_SIZE = 400;

// The text comes last because it may itself hold a '/'; the numbers before it cannot, so different
// requests never share a key.
std::string keyOf(const TextRequest& request, int pixelSize) {
    return std::to_string(pixelSize) + '/' + std::to_string(request.maxWidth) + '/' +
           std::to_string(static_cast<int>(request.alignment)) + '/' + std::string(request.text);
}

}  // namespace

const TextTexture* TextCache::texture(const TextRequest& request) {
    if (request.text.empty()) {
        return nullptr;
    }
    // Clamped before the key is made, so sizes 1 and 4 share one entry.
    const int pixelSize = std::clamp(request.pixelSize, SMALLEST_PIXEL_SIZE, LARGEST_PIXEL_SIZE);
    const std::string key = keyOf(request, pixelSize);
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        found->second.lastUsed = frame_;
        // An entry without a texture remembers a text that rendered to nothing, which saves
        // rendering it again.
        return found->second.texture ? &found->second : nullptr;
    }
    const TextBitmap bitmap = rasterizer_.render(request.text, pixelSize, request.maxWidth, request.alignment);
    // Inserting into an unordered_map does not move its elements, so pointers handed out earlier
    // stay good until endFrame erases their entries.
    TextTexture& made = textures_[key];
    made.lastUsed = frame_;
    ++madeThisFrame_;
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        return nullptr;
    }
    made.texture = makeTexture();
    made.width = bitmap.width;
    made.height = bitmap.height;
    glBindTexture(GL_TEXTURE_2D, made.texture.get());
    // Rows are tightly packed single bytes; the default alignment of 4 would skew pictures whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.coverage.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &made;
}

int TextCache::endFrame() {
    const int made = madeThisFrame_;
    madeThisFrame_ = 0;
    // An entry last used in frame 10 outlives the end of frame 610 and goes at the end of 611.
    std::erase_if(textures_, [this](const auto& entry) { return entry.second.lastUsed + KEEP_FRAMES < frame_; });
    ++frame_;
    return made;
}

}  // namespace frontend::gl

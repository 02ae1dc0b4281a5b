/*
 * Keeps a list of masks, each stamped with the number of the frame that last used it. find renews
 * the stamp, make adds a mask with the current one, and endFrame drops the masks with an older
 * stamp before it moves on to the next number.
 */
#include "frontend/gl/figure_masks.h"

#include <algorithm>

namespace frontend::gl {

const FigureMask* FigureMasks::find(const FigurePlace& place) {
    const auto found =
        std::find_if(masks_.begin(), masks_.end(), [&place](const FigureMask& mask) { return mask.place == place; });
    if (found == masks_.end()) {
        return nullptr;
    }
    found->lastUsed = frame_;
    return &*found;
}

const FigureMask& FigureMasks::make(const FigurePlace& place, glm::ivec2 low, glm::ivec2 high) {
    // Adding or erasing can move the vector's elements, so a mask got from find or make must not
    // be held past the next make or endFrame.
    FigureMask& mask = masks_.emplace_back();
    mask.place = place;
    mask.low = low;
    mask.high = high;
    mask.lastUsed = frame_;
    mask.texture = makeTexture();
    const glm::ivec2 size = high - low;
    glBindTexture(GL_TEXTURE_2D, mask.texture.get());
    // Only level 0 gets storage; the default minifying filter wants mipmaps and would leave the
    // texture incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Each screen pixel reads its own texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return mask;
}

GLuint FigureMasks::framebuffer() {
    if (!framebuffer_) {
        framebuffer_ = makeFramebuffer();
    }
    return framebuffer_.get();
}

void FigureMasks::endFrame() {
    std::erase_if(masks_, [this](const FigureMask& mask) { return mask.lastUsed < frame_; });
    ++frame_;
}

}  // namespace frontend::gl

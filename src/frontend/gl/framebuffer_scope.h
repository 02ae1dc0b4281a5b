#pragma once
// Draws into an offscreen texture for as long as it lives, then hands the frame back its target,
// viewport and scissor test as the caller says they were: a pass may be drawing into a window or
// into a picture's own framebuffer when it needs one. Nothing is read back from the driver: in a
// browser each such read waits until the GPU has caught up with everything asked of it.

#include "frontend/gl/gl_api.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace frontend::gl {

// Where a frame draws: the framebuffer (0: the window's) and the viewport in force on it, as the
// renderer set them.
struct DrawTarget {
    GLuint framebuffer = 0;
    // x, y, width, height.
    glm::ivec4 viewport{0};
    bool scissored = false;
};

// The window's framebuffer, all of a screen of that many pixels.
inline DrawTarget screenTarget(glm::vec2 pixels) {
    return {0u, {0, 0, static_cast<int>(pixels.x), static_cast<int>(pixels.y)}, false};
}

class FramebufferScope final {
public:
    // Draws into `texture`, `size` pixels, through `framebuffer`, all of it cleared to `clear`. The
    // clear colour is left as set here: every clear of the renderer sets its own first.
    FramebufferScope(GLuint framebuffer, GLuint texture, glm::ivec2 size, const float clear[4], const DrawTarget& back)
        : back_(back) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~FramebufferScope() {
        glBindFramebuffer(GL_FRAMEBUFFER, back_.framebuffer);
        glViewport(back_.viewport.x, back_.viewport.y, back_.viewport.z, back_.viewport.w);
        if (back_.scissored) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    DrawTarget back_;
};

}  // namespace frontend::gl

#pragma once
// Draws into an offscreen texture for as long as it lives, then hands the framebuffer, viewport,
// clear colour and scissor test back as they were: a pass may be drawing into a window or into a
// picture's own framebuffer when it needs one.

#include "frontend/gl/gl_api.h"

#include <glm/vec2.hpp>

namespace frontend::gl {

class FramebufferScope final {
public:
    // Draws into `texture`, `size` pixels, through `framebuffer`, all of it cleared to `clear`.
    FramebufferScope(GLuint framebuffer, GLuint texture, glm::ivec2 size, const float clear[4]) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_);
        scissored_ = glIsEnabled(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~FramebufferScope() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
        if (scissored_ == GL_TRUE) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    FramebufferScope(const FramebufferScope&) = delete;
    FramebufferScope& operator=(const FramebufferScope&) = delete;

private:
    GLint previous_ = 0;
    GLint viewport_[4] = {};
    GLfloat clear_[4] = {};
    GLboolean scissored_ = GL_FALSE;
};

}  // namespace frontend::gl

/*
 * Takes the smallest of three driver limits, renderbuffer side, viewport width and viewport
 * height, so one number bounds both directions.
 */
#include "frontend/gl/frame_side_limit.h"

#include "frontend/gl/gl_api.h"

#include <algorithm>

namespace frontend::gl {

int largestFrameSide() {
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

}  // namespace frontend::gl

#pragma once
// The interface's figures as they last stood on screen, each kept as a texture of its coverage: the
// figures' program works out every figure in every pixel it fills (a software rasteriser runs all
// the branches of a shader), so it is run once for a figure where it stands, and each frame after
// that only reads the texture back and colours it. A figure that moves or changes size is drawn
// again; one no frame has shown since the last is let go.

#include "frontend/gl/gl_object.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace frontend::gl {

// What makes a figure's coverage: its shape values (base, corner or pose, icon, crossed out), its
// half size and its centre on screen, in pixels.
struct FigurePlace {
    std::array<float, 4> shape{};
    glm::vec2 half{0.0f};
    glm::vec2 centre{0.0f};

    bool operator==(const FigurePlace&) const = default;
};

// The screen's pixels from `low` (included) to `high` (not), row by row from the top: red the
// base's coverage, green the figure's, blue its inner lines'.
struct FigureMask {
    FigurePlace place;
    glm::ivec2 low{0};
    glm::ivec2 high{0};
    GlTexture texture;
    std::uint64_t lastUsed = 0;
};

class FigureMasks final {
public:
    // The mask kept for that place, or null.
    const FigureMask* find(const FigurePlace& place);
    // A new mask for that place over the pixels from `low` to `high`, with its texture made and
    // bound (its pixels still to be drawn through framebuffer()).
    const FigureMask& make(const FigurePlace& place, glm::ivec2 low, glm::ivec2 high);
    GLuint framebuffer();
    // Ends a frame: lets go of the masks it did not use.
    void endFrame();

private:
    std::vector<FigureMask> masks_;
    GlFramebuffer framebuffer_;
    std::uint64_t frame_ = 1;
};

}  // namespace frontend::gl

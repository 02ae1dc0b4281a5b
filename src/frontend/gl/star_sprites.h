#pragma once
// The stars of a starry picture: a few in every cell of 28 pixels, fixed to the picture so they
// travel when it scrolls. Found once a frame for the cells on screen and drawn as small quads over
// the plain picture: working them out in every pixel of a backdrop that fills the screen cost a
// software rasteriser a quarter of the lobby's frame.

#include <glm/vec2.hpp>

#include <vector>

namespace frontend::gl {

struct StarSprite {
    // From the picture's centre, in pixels.
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
    // How strongly its middle shows over the picture, 0 to 1.
    float shine = 0.0f;
};

// The stars of the cells that meet the rectangle from `low` to `high`, in pixels from the centre.
std::vector<StarSprite> starsBetween(glm::vec2 low, glm::vec2 high);

// How far from its centre a star can show at all; never past its cell.
float starReach(float radius);

}  // namespace frontend::gl

#pragma once
// What an interface quad tells its program beyond its place and colour, by name: each program
// reads the two attributes every interface program shares (`aShape`, `aExtra` in ui_shaders.cpp)
// in a way of its own, and these are the only places that pack them.

#include "frontend/gl/picture_library.h"
#include "frontend/gl/star_sprites.h"

#include <glm/vec2.hpp>

#include <array>

namespace frontend::gl {

// The two attributes as the vertices carry them.
struct QuadValues {
    std::array<float, 4> shape{};
    std::array<float, 4> extra{};
};

// A picture drawn from its outline (the shapes' and the opaque backdrop's programs, a figure's
// mask and the stars over a picture).
struct Outline {
    PictureBase base = PictureBase::Rectangle;
    // The corner radius as a share of the shorter half side; for a figure without a base, its pose.
    float cornerOrPose = 0.0f;
    PictureIcon icon = PictureIcon::None;
    // A stroke across it.
    bool crossedOut = false;
    // How much lighter its top is than its bottom.
    float shading = 0.0f;
};

// A shape worked out from its outline where it stands.
QuadValues shapeValues(const Outline& outline);
// A figure's mask being drawn: the outline alone.
QuadValues maskValues(const Outline& outline);
// A figure coloured from its mask, which reaches `maskReach` pixels right of and above its centre.
QuadValues maskedFigureValues(const Outline& outline, glm::vec2 maskReach);
// A star over the picture of `outline`, which keeps it inside.
QuadValues starValues(const Outline& outline, const StarSprite& star);
// A text from its texture, with its shadow `shadowOffset` pixels right and down, as strong as
// `shadowStrength` (0: none).
QuadValues textValues(glm::vec2 shadowOffset, float shadowStrength);

}  // namespace frontend::gl

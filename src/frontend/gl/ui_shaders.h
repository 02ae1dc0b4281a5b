#pragma once
// The interface's shaders: a fragment program for each kind of picture, so that a plain shape or the
// starry sky behind the board computes no figure. A software rasteriser runs every branch of a
// shader for every pixel unless the branch is the same for the whole draw; the figures share one
// program, the figure chosen for each draw by a uniform. The programs read the same inputs where that
// changes no pixel, as the driver compiles a triangle setup for each set of inputs read.

#include "frontend/gl/picture_library.h"

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace frontend::gl {

// Texts from the text cache.
inline constexpr int UI_TEXT_PROGRAM = 0;
// Plain, rounded and round shapes with their shading.
inline constexpr int UI_SHAPE_PROGRAM = 1;
// One star of a starry picture (see star_sprites.h), over the picture drawn as a plain shape.
inline constexpr int UI_STAR_PROGRAM = 2;
// The icons' figures, over a shape or on their own, drawn into a figure's mask (see
// figure_masks.h): the coverage of the base, the figure and its inner lines in red, green and blue.
// Its uniform uFigure is the PictureIcon drawn.
inline constexpr int UI_FIGURE_PROGRAM = 3;
// A plain rectangle over the whole screen, opaque: drawn without blending, its shading taken at the
// corners (see uiOpaqueBackdrop). A software rasteriser fills such a quad several times faster.
inline constexpr int UI_OPAQUE_PROGRAM = 4;
// A figure coloured from its mask, as UI_FIGURE_PROGRAM would colour it.
inline constexpr int UI_PICTURE_PROGRAM = 5;
inline constexpr int UI_PROGRAM_COUNT = UI_PICTURE_PROGRAM + 1;

std::string uiVertexShader(int program);
std::string uiFragmentShader(int program);

// The program that draws a picture of this style (a starry one's stars come after it).
int uiProgramFor(const PictureStyle& style);

// Whether a picture of this style and opacity, at `origin` with `size` in pixels, paints every
// pixel of the screen opaquely with its own colour: drawn with UI_OPAQUE_PROGRAM, it looks as it
// would with its own.
bool uiOpaqueBackdrop(const PictureStyle& style, float alpha, glm::vec2 origin, glm::vec2 size, glm::vec2 viewport);

}  // namespace frontend::gl

#pragma once
// The interface's shaders: one fragment program for each kind of picture, so that only the
// figure being drawn is computed. A software rasteriser runs every branch of a shader for every
// pixel; one program holding every figure made the starry sky behind the board cost as much as
// drawing all of them across the whole screen.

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
// Texts, shapes, stars and one for each figure.
// The first figure's (PictureIcon::Speaker); the others follow in the icons' order.
inline constexpr int UI_FIRST_FIGURE_PROGRAM = 3;
// A plain rectangle over the whole screen, opaque: drawn without blending, its shading taken at the
// corners (see uiOpaqueBackdrop). A software rasteriser fills such a quad several times faster.
inline constexpr int UI_OPAQUE_PROGRAM = UI_FIRST_FIGURE_PROGRAM + static_cast<int>(PictureIcon::Back);
inline constexpr int UI_PROGRAM_COUNT = UI_OPAQUE_PROGRAM + 1;

std::string uiVertexShader(int program);
std::string uiFragmentShader(int program);

// The program that draws a picture of this style (a starry one's stars come after it).
int uiProgramFor(const PictureStyle& style);

// Whether a picture of this style and opacity, at `origin` with `size` in pixels, paints every
// pixel of the screen opaquely with its own colour: drawn with UI_OPAQUE_PROGRAM, it looks as it
// would with its own.
bool uiOpaqueBackdrop(const PictureStyle& style, float alpha, glm::vec2 origin, glm::vec2 size, glm::vec2 viewport);

}  // namespace frontend::gl

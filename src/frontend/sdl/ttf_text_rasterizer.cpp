/*
 * Hands a text to a TtfShaper made for that one call, while the fonts stay with the rasterizer
 * between calls.
 */
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "frontend/sdl/ttf_shaper.h"

namespace frontend::sdl {

gl::TextBitmap TtfTextRasterizer::render(std::string_view utf8, int pixelSize, int maxWidth,
                                         engine::TextAlignment alignment) {
    return TtfShaper(fonts_, pixelSize).render(utf8, maxWidth, alignment);
}

}  // namespace frontend::sdl

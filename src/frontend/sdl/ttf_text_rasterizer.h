#pragma once
// The desktop's texts: the Noto faces fontconfig finds, shaped by SDL_ttf and HarfBuzz, ordered by
// FriBidi.

#include "frontend/gl/text_raster.h"
#include "frontend/sdl/font_set.h"

namespace frontend::sdl {

class TtfTextRasterizer final : public gl::TextRasterizer {
public:
    explicit TtfTextRasterizer(engine::Log& log) : log_(log), fonts_(log) {}

    gl::TextBitmap render(std::string_view utf8, int pixelSize, int maxWidth,
                          engine::TextAlignment alignment) override;

private:
    engine::Log& log_;
    FontSet fonts_;
};

}  // namespace frontend::sdl

#pragma once
// Draws a laid-out text at one pixel size into a picture of coverage values with SDL_ttf, HarfBuzz
// shaping each run in its own script and direction.

#include "frontend/gl/text_raster.h"
#include "frontend/sdl/font_set.h"
#include "frontend/sdl/text_layout.h"

#include "engine/ui.h"

#include <cstddef>
#include <string_view>

namespace frontend::sdl {

class TtfShaper final : public TextShaper {
public:
    TtfShaper(FontSet& fonts, int pixelSize) : fonts_(fonts), pixelSize_(pixelSize) {}

    bool provides(FontFace face, char32_t c) override { return fonts_.provides(face, c, pixelSize_); }
    int measure(const TextRun& run) override;

    // The text in lines no wider than maxWidth (no limit for 0 or less), each line placed by the
    // alignment inside the widest. Empty when nothing can be drawn.
    gl::TextBitmap render(std::string_view utf8, int maxWidth, engine::TextAlignment alignment);
    // The combining marks the last render left out (beyond gl::MAX_CLUSTER_MARKS on one character).
    std::size_t droppedMarks() const { return droppedMarks_; }

private:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
    };
    LineMetrics metricsOf(const TextLine& line);
    void drawRun(const TextRun& run, int left, int baseline, gl::TextBitmap& bitmap);

    FontSet& fonts_;
    int pixelSize_;
    std::size_t droppedMarks_ = 0;
};

}  // namespace frontend::sdl

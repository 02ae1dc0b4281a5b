#pragma once
// Draws a laid-out text into a picture of coverage values with SDL_ttf, HarfBuzz shaping each run
// in its own script and direction.

#include "frontend/gl/font_set.h"
#include "frontend/gl/text_layout.h"

#include "engine/ui.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace frontend::gl {

// One byte of coverage per pixel, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// How much of the room a line leaves lies left of it: 0 for left, 0.5 centred, 1 right.
float alignmentShare(engine::TextAlignment alignment);

class TextRasterizer final : public TextShaper {
public:
    TextRasterizer(FontSet& fonts, int pixelSize) : fonts_(fonts), pixelSize_(pixelSize) {}

    bool provides(FontFace face, char32_t c) override { return fonts_.provides(face, c, pixelSize_); }
    int measure(const TextRun& run) override;

    // The text in lines no wider than maxWidth (no limit for 0 or less), each line placed by the
    // alignment inside the widest. Empty when nothing can be drawn.
    TextBitmap render(std::string_view utf8, int maxWidth, engine::TextAlignment alignment);

private:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
    };
    LineMetrics metricsOf(const TextLine& line);
    void drawRun(const TextRun& run, int left, int baseline, TextBitmap& bitmap);

    FontSet& fonts_;
    int pixelSize_;
};

}  // namespace frontend::gl

#pragma once
// The browser's texts: a 2D canvas draws each line (the browser shapes, orders right-to-left runs
// and falls back between fonts itself), the shared line breaking decides where lines end, and the
// canvas's alpha becomes the coverage picture.

#include "frontend/gl/text_raster.h"

#include <map>

namespace frontend::web {

class CanvasTextRasterizer final : public gl::TextRasterizer {
public:
    // Names the game's font families to the page's canvas.
    CanvasTextRasterizer();

    gl::TextBitmap render(std::string_view utf8, int pixelSize, int maxWidth,
                          engine::TextAlignment alignment) override;

private:
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
    };
    const LineMetrics& metricsAt(int pixelSize);

    std::map<int, LineMetrics> metrics_;
};

}  // namespace frontend::web

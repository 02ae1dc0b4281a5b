#pragma once
// What draws the texts: a platform's fonts turn a text into a picture of coverage values, which the
// renderer keeps as single-channel textures. The desktop shapes with SDL_ttf and HarfBuzz; a
// browser draws with its own canvas.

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

// Space between lines, as a share of the text size.
inline constexpr float TEXT_LINE_GAP = 0.12f;
// A pixel of clear border around a text's picture, so that filtering never smears the edge of a glyph.
inline constexpr int TEXT_PADDING = 2;

// How much of the room a line leaves lies left of it: 0 for left, 0.5 centred, 1 right.
float alignmentShare(engine::TextAlignment alignment);

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // The text at `pixelSize` in lines no wider than maxWidth (no limit for 0 or less), each line
    // placed by the alignment inside the widest. Empty when nothing can be drawn.
    virtual TextBitmap render(std::string_view utf8, int pixelSize, int maxWidth, engine::TextAlignment alignment) = 0;
};

}  // namespace frontend::gl

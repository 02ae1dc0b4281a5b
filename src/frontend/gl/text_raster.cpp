/*
 * Maps a text alignment to the share of a line's spare width that goes before it.
 */
#include "frontend/gl/text_raster.h"

namespace frontend::gl {

float alignmentShare(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left: return 0.0f;
        case engine::TextAlignment::Center: return 0.5f;
        case engine::TextAlignment::Right: return 1.0f;
    }
    // A value not listed above is centred.
    return 0.5f;
}

}  // namespace frontend::gl

/*
 * Renders a text through a shaper made for the one call, and logs how many combining marks were
 * left out.
 */
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "frontend/sdl/ttf_shaper.h"

#include "engine/printable_text.h"
#include "frontend/gl/line_breaking.h"

#include <string>

namespace frontend::sdl {

gl::TextBitmap TtfTextRasterizer::render(std::string_view utf8, int pixelSize, int maxWidth,
                                         engine::TextAlignment alignment) {
    // The shaper is bound to one size, while the font set it borrows lasts across calls.
    TtfShaper shaper(fonts_, pixelSize);
    gl::TextBitmap bitmap = shaper.render(utf8, maxWidth, alignment);
    // The count is valid only after render has run.
    if (shaper.droppedMarks() > 0) {
        log_.write("text " + engine::quoteText(utf8) + ": " + std::to_string(shaper.droppedMarks()) +
                   " combining marks beyond the " + std::to_string(gl::MAX_CLUSTER_MARKS) +
                   " one character may carry are left out");
    }
    return bitmap;
}

}  // namespace frontend::sdl

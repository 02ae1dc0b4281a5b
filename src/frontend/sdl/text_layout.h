#pragma once
// Lays a text out in lines of runs for SDL_ttf: bidirectional order from FriBidi, one font face and
// script per run, and the shared line breaks (SDL_ttf's wrapping loses characters in right-to-left
// text).

#include "frontend/gl/text_script.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frontend::sdl {

using gl::FontFace;

// A piece of one line drawn in one go: one face, one script, one direction. The text is in logical
// order; the shaper lays a right-to-left run out from right to left.
struct TextRun {
    std::u32string text;
    FontFace face = FontFace::Sans;
    std::string_view script;
    bool rightToLeft = false;
    // Pixels from the line's left edge, and across.
    int x = 0;
    int width = 0;
};

struct TextLine {
    // Left to right as seen.
    std::vector<TextRun> runs;
    int width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;
    // Combining marks left out beyond gl::MAX_CLUSTER_MARKS on one character.
    std::size_t droppedMarks = 0;
};

// What layout needs from the fonts.
class TextShaper {
public:
    virtual ~TextShaper() = default;
    virtual bool provides(FontFace face, char32_t c) = 0;
    // The width in pixels of the run drawn as one piece.
    virtual int measure(const TextRun& run) = 0;
};

// The text in lines no wider than maxWidth pixels (no limit for 0 or less), broken as
// gl::breakLines breaks them.
TextLayout layoutText(std::string_view utf8, int maxWidth, TextShaper& shaper);

}  // namespace frontend::sdl

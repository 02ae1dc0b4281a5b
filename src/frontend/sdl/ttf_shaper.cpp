/*
 * Measures and draws text runs with SDL_ttf at one pixel size. Rendering first lays the text out,
 * during which the layout calls back for face coverage and run widths, then sizes a bitmap from
 * the line metrics and draws the runs into it one by one. Measuring and drawing set up the font in
 * the same way, so a drawn run fits the width reserved for it.
 */
#include "frontend/sdl/ttf_shaper.h"

#include "frontend/gl/line_breaking.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace frontend::sdl {

namespace {

struct SurfaceDeleter {
    // Lets the early returns in drawRun free their surfaces.
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

bool onlySpaces(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return gl::isBreakingSpace(c); });
}

// Direction and script are settings that stay on the font object, so they have to be set again
// before each measuring or drawing; otherwise the previous run's values would shape this one.
void prepare(TTF_Font* font, const TextRun& run) {
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, std::string(run.script).c_str());
}

}  // namespace

int TtfShaper::measure(const TextRun& run) {
    TTF_Font* font = fonts_.font(run.face, pixelSize_);
    if (font == nullptr || run.text.empty()) {
        // A run that cannot be measured takes no room, and layout goes on without it.
        return 0;
    }
    prepare(font, run);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(font, gl::encodeUtf8(run.text).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

TtfShaper::LineMetrics TtfShaper::metricsOf(const TextLine& line) {
    LineMetrics metrics;
    const auto include = [&metrics](TTF_Font* font) {
        if (font != nullptr) {
            metrics.ascent = std::max(metrics.ascent, TTF_FontAscent(font));
            // SDL_ttf gives the descent as a negative number below the baseline: -5 becomes 5
            // here.
            metrics.descent = std::max(metrics.descent, -TTF_FontDescent(font));
        }
    };
    // The Sans face counts even when no run uses it, so a blank line still has height.
    include(fonts_.font(FontFace::Sans, pixelSize_));
    for (const TextRun& run : line.runs) {
        include(fonts_.font(run.face, pixelSize_));
    }
    return metrics;
}

void TtfShaper::drawRun(const TextRun& run, int left, int baseline, gl::TextBitmap& bitmap) {
    TTF_Font* font = fonts_.font(run.face, pixelSize_);
    // Spaces leave no ink, and the room they take is already in the next run's x.
    if (font == nullptr || run.text.empty() || onlySpaces(run.text)) {
        return;
    }
    prepare(font, run);
    const SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        TTF_RenderUTF8_Blended(font, gl::encodeUtf8(run.text).c_str(), white));
    if (!surface) {
        return;
    }
    // In this format alpha is the top byte of each 32-bit pixel, which the shift by 24 below
    // relies on.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels(
        SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels || SDL_LockSurface(pixels.get()) != 0) {
        return;
    }
    // The surface starts one ascent above the baseline, so runs in different faces on a line sit
    // on a common baseline.
    const int top = baseline - TTF_FontAscent(font);
    for (int y = 0; y < pixels->h; ++y) {
        const int row = top + y;
        if (row < 0 || row >= bitmap.height) {
            continue;
        }
        // The pitch is in bytes and may exceed the row's pixels, so the offset is applied before
        // the cast to 32-bit pixels.
        const auto* source =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            const int column = left + x;
            if (column < 0 || column >= bitmap.width) {
                continue;
            }
            const auto alpha = static_cast<std::uint8_t>(source[x] >> 24);
            std::uint8_t& target = bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)];
            // Where neighbouring runs overlap the stronger coverage wins, so a run's transparent
            // edge does not erase ink already there.
            target = std::max(target, alpha);
        }
    }
    SDL_UnlockSurface(pixels.get());
}

gl::TextBitmap TtfShaper::render(std::string_view utf8, int maxWidth, engine::TextAlignment alignment) {
    const TextLayout layout = layoutText(utf8, maxWidth, *this);
    // Stored ahead of the early return, so the count belongs to this text even when nothing is
    // drawn.
    droppedMarks_ = layout.droppedMarks;
    std::vector<LineMetrics> metrics;
    const int gap = static_cast<int>(std::lround(static_cast<float>(pixelSize_) * gl::TEXT_LINE_GAP));
    int height = 0;
    for (const TextLine& line : layout.lines) {
        metrics.push_back(metricsOf(line));
        height += metrics.back().ascent + metrics.back().descent;
    }
    if (layout.lines.empty() || layout.width <= 0 || height <= 0) {
        return {};
    }
    // Gaps lie only between lines: three lines have two.
    height += gap * static_cast<int>(layout.lines.size() - 1);
    gl::TextBitmap bitmap;
    bitmap.width = layout.width + 2 * gl::TEXT_PADDING;
    bitmap.height = height + 2 * gl::TEXT_PADDING;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    const float share = gl::alignmentShare(alignment);
    int top = gl::TEXT_PADDING;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int left =
            gl::TEXT_PADDING + static_cast<int>(std::lround(static_cast<float>(layout.width - line.width) * share));
        const int baseline = top + metrics[i].ascent;
        for (const TextRun& run : line.runs) {
            drawRun(run, left + run.x, baseline, bitmap);
        }
        top += metrics[i].ascent + metrics[i].descent + gap;
    }
    return bitmap;
}

}  // namespace frontend::sdl

/*
 * Renders texts through the page's 2D canvas. Each paragraph is broken into lines using widths the
 * page measures, and the widest line and the font's metrics then set the bitmap's size. All lines
 * go to the page in a single fill call, along with their left edges and baselines, and the page
 * writes the coverage. The font families are handed over at construction, ahead of any measuring.
 */
#include "frontend/web/canvas_text_rasterizer.h"

#include "frontend/font_families.h"
#include "frontend/gl/line_breaking.h"
#include "frontend/gl/text_script.h"
#include "frontend/web/page_calls.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace frontend::web {

namespace {

class CanvasMeasure final : public gl::LineMeasure {
public:
    // Only a view is kept, so the paragraph must outlive the measure.
    CanvasMeasure(std::u32string_view paragraph, int pixelSize) : paragraph_(paragraph), pixelSize_(pixelSize) {}
    int width(std::size_t start, std::size_t end) override {
        // Positions count code points, so the stretch is cut out first and encoded to UTF-8
        // afterwards.
        return stepfall_text_measure(gl::encodeUtf8(paragraph_.substr(start, end - start)).c_str(), pixelSize_);
    }

private:
    std::u32string_view paragraph_;
    int pixelSize_;
};

// The paragraph direction the first letter with one sets, as the bidirectional algorithm's rule
// P2 has it.
bool startsRightToLeft(std::string_view utf8) {
    for (const char32_t c : gl::decodeUtf8(utf8)) {
        const gl::Script script = gl::scriptOf(c);
        if (script == gl::Script::Arabic || script == gl::Script::Hebrew) {
            return true;
        }
        // Digits, spaces and punctuation are Common and decide nothing: "12 שלום" starts right to
        // left, "ab שלום" does not.
        if (script != gl::Script::Common) {
            return false;
        }
    }
    return false;
}

// A CSS font-family list: the game's families, then whatever the browser falls back to.
std::string cssFamilies() {
    std::string families;
    for (const char* family : FONT_FAMILIES) {
        families += std::string("\"") + family + "\", ";
    }
    // The generic family stays unquoted, because CSS reads a quoted name as that of an actual
    // font.
    return families + "sans-serif";
}

}  // namespace

CanvasTextRasterizer::CanvasTextRasterizer() { stepfall_text_families(cssFamilies().c_str()); }

const CanvasTextRasterizer::LineMetrics& CanvasTextRasterizer::metricsAt(int pixelSize) {
    const auto found = metrics_.find(pixelSize);
    if (found != metrics_.end()) {
        return found->second;
    }
    LineMetrics metrics;
    stepfall_text_metrics(pixelSize, &metrics.ascent, &metrics.descent);
    // References into a std::map stay valid when more sizes are added, so callers may hold on to
    // the result.
    return metrics_.emplace(pixelSize, metrics).first->second;
}

gl::TextBitmap CanvasTextRasterizer::render(std::string_view utf8, int pixelSize, int maxWidth,
                                            engine::TextAlignment alignment) {
    std::vector<std::string> lines;
    std::vector<int> widths;
    for (const std::u32string& paragraph : gl::paragraphsOf(utf8).texts) {
        CanvasMeasure measure(paragraph, pixelSize);
        for (const gl::LineSpan& span : gl::breakLines(paragraph, maxWidth, measure)) {
            lines.push_back(gl::encodeUtf8(std::u32string_view(paragraph).substr(span.start, span.end - span.start)));
            // Blank lines keep an entry of width 0, so texts and widths share one index.
            widths.push_back(span.end > span.start ? measure.width(span.start, span.end) : 0);
        }
    }
    // The empty case is tested first, as max_element would otherwise return an end iterator that
    // must not be read.
    const int width = lines.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const LineMetrics& metrics = metricsAt(pixelSize);
    const int lineHeight = metrics.ascent + metrics.descent;
    if (lines.empty() || width <= 0 || lineHeight <= 0) {
        return {};
    }
    const int gap = static_cast<int>(std::lround(static_cast<float>(pixelSize) * gl::TEXT_LINE_GAP));
    const auto count = static_cast<int>(lines.size());
    gl::TextBitmap bitmap;
    bitmap.width = width + 2 * gl::TEXT_PADDING;
    // All lines are equally high here. Three lines of height 20 with a gap of 4 need 68 pixels
    // plus the padding.
    bitmap.height = lineHeight * count + gap * (count - 1) + 2 * gl::TEXT_PADDING;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width * bitmap.height), 0);
    const float share = gl::alignmentShare(alignment);
    std::string joined;
    std::vector<int> lefts;
    std::vector<int> baselines;
    for (int i = 0; i < count; ++i) {
        const auto line = static_cast<std::size_t>(i);
        // The lines travel as one string with a newline between them; lefts and baselines follow
        // the same order, one entry per line.
        joined += (i == 0 ? "" : "\n") + lines[line];
        lefts.push_back(gl::TEXT_PADDING + static_cast<int>(std::lround(static_cast<float>(width - widths[line]) * share)));
        // With a height of 20, a gap of 4 and an ascent of 15, the third line's baseline is 63
        // pixels below the top padding.
        baselines.push_back(gl::TEXT_PADDING + i * (lineHeight + gap) + metrics.ascent);
    }
    // The page writes straight into the coverage vector, which therefore has to have its full size
    // of width times height already.
    stepfall_text_fill(joined.c_str(), lefts.data(), baselines.data(), startsRightToLeft(utf8) ? 1 : 0, pixelSize,
                       bitmap.width, bitmap.height, bitmap.coverage.data());
    return bitmap;
}

}  // namespace frontend::web

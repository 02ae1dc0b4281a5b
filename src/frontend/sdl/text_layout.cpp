/*
 * Turns a UTF-8 text into positioned runs. The text is split into paragraphs, and each gets its
 * bidirectional levels and then a script and face per character before any line is broken. The
 * line breaker calls back into the same object for the width of a stretch, and that width comes
 * from the same run splitting that later builds the finished line, so breaking and placing agree
 * on sizes. Finished lines are cut from the logical text, reordered for display and only then
 * given their x positions.
 */
#include "frontend/sdl/text_layout.h"

#include "frontend/gl/line_breaking.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>

namespace frontend::sdl {

using gl::FontFace;
using gl::Script;

namespace {

// What each character of a paragraph is drawn with.
struct CharStyle {
    FontFace face = FontFace::Sans;
    Script script = Script::Common;
    FriBidiLevel level = 0;
};

class ParagraphLayout final : public gl::LineMeasure {
public:
    ParagraphLayout(std::u32string text, int maxWidth, TextShaper& shaper)
        : text_(std::move(text)), maxWidth_(maxWidth), shaper_(shaper) {
        // Levels come first, because the styles copy them.
        resolveLevels();
        resolveStyles();
    }

    void addLines(std::vector<TextLine>& lines) {
        for (const gl::LineSpan& span : gl::breakLines(text_, maxWidth_, *this)) {
            lines.push_back(makeLine(span.start, span.end));
        }
    }

    // The sum of the separately measured runs, as makeLine adds them up, so a line accepted by the
    // breaker has that same width when placed. An empty span has no runs and gives 0.
    int width(std::size_t start, std::size_t end) override {
        int total = 0;
        for (const TextRun& run : runsOf(start, end)) {
            total += run.width;
        }
        return total;
    }

private:
    void resolveLevels() {
        const auto length = static_cast<FriBidiStrIndex>(text_.size());
        std::vector<FriBidiChar> chars(text_.begin(), text_.end());
        std::vector<FriBidiCharType> types(text_.size());
        std::vector<FriBidiBracketType> brackets(text_.size());
        levels_.assign(text_.size(), 0);
        fribidi_get_bidi_types(chars.data(), length, types.data());
        fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
        // ON leaves the paragraph's direction to its first strong letter; without one it is left
        // to right.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels_.data()) ==
            0) {
            // FriBidi returns 0 on failure. The levels may then be half written, so all go back to
            // 0 and the paragraph is laid out left to right.
            levels_.assign(text_.size(), 0);
        }
    }

    // Common characters (spaces, digits, punctuation) take the script of the text before them,
    // or after them at the start; then each character gets the first face that draws it.
    void resolveStyles() {
        styles_.resize(text_.size());
        Script previous = Script::Common;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const Script own = gl::scriptOf(text_[i]);
            styles_[i].script = own;
            if (own != Script::Common) {
                previous = own;
            } else {
                styles_[i].script = previous;
            }
        }
        // After the forward pass only characters ahead of the first scripted letter are still
        // Common. Walking backwards hands them that letter's script: in "12 א" the digits and the
        // space become Hebrew. A paragraph with no scripted letter stays Common throughout.
        Script next = Script::Common;
        for (std::size_t i = text_.size(); i-- > 0;) {
            if (styles_[i].script == Script::Common) {
                styles_[i].script = next;
            } else {
                next = styles_[i].script;
            }
        }
        for (std::size_t i = 0; i < text_.size(); ++i) {
            styles_[i].level = levels_[i];
            styles_[i].face = faceFor(text_[i], gl::preferredFace(styles_[i].script));
        }
    }

    // Tries the preferred face, then the others in a fixed order. When no face has the character
    // the preferred one is returned, so the character still belongs to a run and keeps its place
    // in the text.
    FontFace faceFor(char32_t c, FontFace preferred) {
        if (shaper_.provides(preferred, c)) {
            return preferred;
        }
        for (const FontFace other : {FontFace::Sans, FontFace::Cjk, FontFace::Arabic}) {
            if (other != preferred && shaper_.provides(other, c)) {
                return other;
            }
        }
        return preferred;
    }

    // Level is compared too, so a run has one level. That lets reorder() read it from the run's
    // first character and lets one direction flag serve the whole run.
    bool sameRun(std::size_t a, std::size_t b) const {
        return styles_[a].face == styles_[b].face && styles_[a].script == styles_[b].script &&
               styles_[a].level == styles_[b].level;
    }

    // Runs of [start, end) in logical order, measured.
    std::vector<TextRun> runsOf(std::size_t start, std::size_t end) const {
        std::vector<TextRun> runs;
        std::size_t first = start;
        while (first < end) {
            std::size_t last = first + 1;
            while (last < end && sameRun(first, last)) {
                ++last;
            }
            TextRun run;
            run.text = text_.substr(first, last - first);
            run.face = styles_[first].face;
            const Script script = styles_[first].script;
            // A run still Common here comes from a paragraph without any scripted letter, such as
            // "123"; it is shaped as Latin.
            run.script = gl::scriptTag(script == Script::Common ? Script::Latin : script);
            // In the bidirectional algorithm odd levels read right to left and even ones left to
            // right.
            run.rightToLeft = (styles_[first].level & 1) != 0;
            run.width = shaper_.measure(run);
            runs.push_back(std::move(run));
            first = last;
        }
        return runs;
    }

    TextLine makeLine(std::size_t start, std::size_t end) const {
        TextLine line;
        line.runs = runsOf(start, end);
        // Must come before the x positions are set, since they accumulate in display order. It
        // also needs the runs still in logical order, as it finds their levels by counting
        // characters from the line's start.
        reorder(line.runs, start);
        for (TextRun& run : line.runs) {
            run.x = line.width;
            line.width += run.width;
        }
        return line;
    }

    // The bidirectional algorithm's rule L2 over whole runs: from the highest level down to the
    // lowest odd one, reverse every stretch of runs at that level or higher.
    void reorder(std::vector<TextRun>& runs, std::size_t start) const {
        std::vector<FriBidiLevel> levels;
        std::size_t offset = start;
        for (const TextRun& run : runs) {
            levels.push_back(levels_[offset]);
            offset += run.text.size();
        }
        if (levels.empty()) {
            return;
        }
        const FriBidiLevel highest = *std::max_element(levels.begin(), levels.end());
        FriBidiLevel lowestOdd = highest;
        for (const FriBidiLevel level : levels) {
            if ((level & 1) != 0) {
                lowestOdd = std::min(lowestOdd, level);
            }
        }
        // For runs A B C D E at levels 0 1 2 1 0, the pass at level 2 reverses C alone and the
        // pass at level 1 turns B C D into D C B, giving A D C B E. Level 0 is never reversed. The
        // counter is an int, compared with the narrower level type.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            std::size_t i = 0;
            while (i < runs.size()) {
                if (levels[i] < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < runs.size() && levels[j] >= level) {
                    ++j;
                }
                std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
                // The levels move with their runs, or the next lower pass would test the wrong
                // ones.
                std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
    }

    std::u32string text_;
    int maxWidth_;
    // Held by reference, so the shaper has to outlive the layout object.
    TextShaper& shaper_;
    std::vector<FriBidiLevel> levels_;
    std::vector<CharStyle> styles_;
};

}  // namespace

TextLayout layoutText(std::string_view utf8, int maxWidth, TextShaper& shaper) {
    TextLayout layout;
    gl::Paragraphs paragraphs = gl::paragraphsOf(utf8);
    layout.droppedMarks = paragraphs.droppedMarks;
    for (std::u32string& paragraph : paragraphs.texts) {
        // The paragraph's text is moved out and not read again. The temporary lives until the end
        // of this statement, long enough for addLines.
        ParagraphLayout(std::move(paragraph), maxWidth, shaper).addLines(layout.lines);
    }
    for (const TextLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    return layout;
}

}  // namespace frontend::sdl

/*
 * Breaks UTF-8 text into measured lines of runs, each run having one face, script and direction.
 * layoutText decodes the text, splits it at newlines and hands each paragraph to a
 * ParagraphLayout, which settles the level, script and face of every character once, in its
 * constructor. Lines are then cut in logical order, and only a finished line has its runs put in
 * visual order and given their x positions. Widths come from the shaper throughout, so its answers
 * decide where lines break.
 */
#include "frontend/gl/text_layout.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdint>

namespace frontend::gl {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// What each character of a paragraph is drawn with.
struct CharStyle {
    FontFace face = FontFace::Sans;
    Script script = Script::Common;
    FriBidiLevel level = 0;
};

// Lays out one paragraph, which holds no newline. levels_ and styles_ run parallel to text_, so
// one index serves all three, and none of them changes after the constructor.
class ParagraphLayout {
public:
    ParagraphLayout(std::u32string text, int maxWidth, TextShaper& shaper)
        : text_(std::move(text)), maxWidth_(maxWidth), shaper_(shaper) {
        // Levels come first, because resolveStyles copies them into the styles.
        resolveLevels();
        resolveStyles();
    }

    void addLines(std::vector<TextLine>& lines) {
        if (text_.empty()) {
            // An empty paragraph still gives a line without runs, so blank lines keep their place.
            lines.push_back({});
            return;
        }
        std::size_t start = 0;
        while (start < text_.size()) {
            // lineEnd returns a position past `start` every time, which is what makes this loop
            // end.
            const std::size_t end = lineEnd(start);
            lines.push_back(makeLine(start, trimmedEnd(start, end)));
            start = end;
            // Spaces left at a break are swallowed, so that the next line does not begin with
            // them. Spaces at the start of the paragraph are kept.
            while (start < text_.size() && isBreakingSpace(text_[start])) {
                ++start;
            }
        }
    }

private:
    // Gives each character its bidirectional embedding level; odd levels read right to left.
    void resolveLevels() {
        const auto length = static_cast<FriBidiStrIndex>(text_.size());
        std::vector<FriBidiChar> chars(text_.begin(), text_.end());
        std::vector<FriBidiCharType> types(text_.size());
        std::vector<FriBidiBracketType> brackets(text_.size());
        levels_.assign(text_.size(), 0);
        fribidi_get_bidi_types(chars.data(), length, types.data());
        fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
        // ON leaves the direction of the paragraph to its first strongly directional character.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels_.data()) ==
            0) {
            // Zero means FriBidi failed, and its output can't be relied on: the whole paragraph is
            // then set left to right.
            levels_.assign(text_.size(), 0);
        }
    }

    // Common characters (spaces, digits, punctuation) take the script of the text before them,
    // or after them at the start; then each character gets the first face that draws it.
    void resolveStyles() {
        styles_.resize(text_.size());
        Script previous = Script::Common;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const Script own = scriptOf(text_[i]);
            styles_[i].script = own;
            if (own != Script::Common) {
                previous = own;
            } else {
                styles_[i].script = previous;
            }
        }
        // After the forward pass only characters before the first scripted one are still common.
        // In "(1) abc" this backward pass makes "(1) " Latin. A paragraph with no scripted
        // character stays common.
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
            styles_[i].face = faceFor(text_[i], preferredFace(styles_[i].script));
        }
    }

    // Tries the preferred face, then the others in a fixed order. When none has the character the
    // preferred one is kept, so every character still belongs to a run.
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

    // A run is shaped as one piece, so its characters must agree in all three. Comparing levels
    // and not just directions also lets reorder read a single level for a whole run.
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
            // Common is left only when the paragraph has no scripted character, such as "123"; it
            // is then shaped as Latin.
            run.script = scriptTag(script == Script::Common ? Script::Latin : script);
            run.rightToLeft = (styles_[first].level & 1) != 0;
            // Measured last, since the shaper is given the run with its face, script and direction
            // already set.
            run.width = shaper_.measure(run);
            runs.push_back(std::move(run));
            first = last;
        }
        return runs;
    }

    // Adds up the same runs that makeLine would build, so a range found to fit has the width it is
    // later drawn with. Each call measures the range afresh.
    int widthOf(std::size_t start, std::size_t end) const {
        int width = 0;
        for (const TextRun& run : runsOf(start, end)) {
            width += run.width;
        }
        return width;
    }

    // Stops at `start`, so a range of nothing but spaces becomes empty.
    std::size_t trimmedEnd(std::size_t start, std::size_t end) const {
        while (end > start && isBreakingSpace(text_[end - 1])) {
            --end;
        }
        return end;
    }

    // Reads the characters on both sides, so `i` must be at least 1 and less than the text's
    // length.
    bool canBreakBefore(std::size_t i) const {
        const char32_t before = text_[i - 1];
        const char32_t after = text_[i];
        // The prohibitions come first and win even over a space: in "word !" the mark is not
        // parted from its word.
        if (forbidsBreakBefore(after) || forbidsBreakAfter(before)) {
            return false;
        }
        // Only the end of a stretch of spaces is a break: "ab  cd" can break before the c, not
        // between the spaces.
        if (isBreakingSpace(before) && !isBreakingSpace(after)) {
            return true;
        }
        return breaksBetweenCharacters(before) || breaksBetweenCharacters(after);
    }

    // Spaces at the end don't count against the width, since addLines trims them. A limit of 0 or
    // less lets everything fit.
    bool fits(std::size_t start, std::size_t end) const {
        return maxWidth_ <= 0 || widthOf(start, trimmedEnd(start, end)) <= maxWidth_;
    }

    // Where the line starting at `start` ends: the last break that fits; inside the first word when
    // that word alone is too wide.
    std::size_t lineEnd(std::size_t start) const {
        // 0 can stand for "no break yet", because a real one is at least start + 1.
        std::size_t lastFit = 0;
        for (std::size_t i = start + 1; i <= text_.size(); ++i) {
            // The end of the text counts as a break too, so the last word is also tested. With
            // characters 10 wide and a limit of 75, "aaa bbb ccc" is tried at 4, 8 and 11: "aaa
            // bbb" takes 70 and fits, the whole takes 110, so the line ends at 8.
            if (i < text_.size() && !canBreakBefore(i)) {
                continue;
            }
            if (!fits(start, i)) {
                return lastFit != 0 ? lastFit : splitWord(start, i);
            }
            lastFit = i;
        }
        return text_.size();
    }

    std::size_t splitWord(std::size_t start, std::size_t wordEnd) const {
        // One character is taken even if it is too wide by itself; otherwise the line would be
        // empty and addLines would never move on.
        std::size_t end = start + 1;
        while (end < wordEnd && fits(start, end + 1)) {
            ++end;
        }
        return end;
    }

    TextLine makeLine(std::size_t start, std::size_t end) const {
        TextLine line;
        line.runs = runsOf(start, end);
        // Reordering must come before placing, as x grows from left to right in visual order.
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
        // One level per run, read from its first character. The runs are still in logical order
        // here, so their lengths add up to positions in text_.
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
        // For runs A B C D at levels 0 1 2 1, level 2 reverses C alone and level 1 then reverses B
        // C D, giving A D C B.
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
                // The levels are turned together with the runs, so the pass for the next lower
                // level still finds each run's own level.
                std::reverse(levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
    }

    std::u32string text_;
    int maxWidth_;
    TextShaper& shaper_;
    std::vector<FriBidiLevel> levels_;
    std::vector<CharStyle> styles_;
};

}  // namespace

// Never fails: a byte that starts no valid sequence becomes one U+FFFD and decoding resumes at the
// very next byte. E2 82 41 gives two replacements and then "A", so a broken sequence does not
// swallow the good character after it.
std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1Fu;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0Fu;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07u;
        }
        // Length 0 means a stray continuation byte or an impossible lead byte. The size check
        // keeps the loop below from reading past the end of a truncated sequence.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // `smallest` is indexed by the sequence's length: C0 80 decodes to 0, below the 0x80 that
        // two bytes must reach, and is refused.
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(valid ? c : REPLACEMENT);
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Expects valid code points, such as decodeUtf8 gives, and checks nothing itself. U+00E9 takes two
// bytes: C0 | 3 = C3, then 80 | 29 = A9.
std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextLayout layoutText(std::string_view utf8, int maxWidth, TextShaper& shaper) {
    TextLayout layout;
    std::u32string paragraph;
    const std::u32string text = decodeUtf8(utf8);
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // One step past the end acts as a newline and flushes the last paragraph. An empty text
        // thus gives one empty line, and "a\n" gives two lines.
        const char32_t c = i < text.size() ? text[i] : U'\n';
        if (c == U'\n') {
            ParagraphLayout(std::move(paragraph), maxWidth, shaper).addLines(layout.lines);
            // The string was moved from; clearing it makes it certainly empty for the next
            // paragraph.
            paragraph.clear();
        } else if (c == U'\t') {
            paragraph.push_back(U' ');
        } else if (c >= 0x20 && c != 0x7F) {
            // Other control characters are dropped, so "\r\n" works as a plain newline.
            paragraph.push_back(c);
        }
    }
    for (const TextLine& line : layout.lines) {
        layout.width = std::max(layout.width, line.width);
    }
    return layout;
}

}  // namespace frontend::gl

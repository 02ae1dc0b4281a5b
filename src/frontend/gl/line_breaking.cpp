/*
 * Breaks a paragraph greedily: from the start of a line it tries one allowed break after another,
 * measures the whole span so far and keeps the last that fits. Lines are offsets into the
 * paragraph, so they mean nothing without it. Around this, UTF-8 is decoded to code points, split
 * into paragraphs and encoded back.
 */
#include "frontend/gl/line_breaking.h"

#include "frontend/gl/text_script.h"

namespace frontend::gl {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

class LineBreaker {
public:
    LineBreaker(std::u32string_view text, int maxWidth, LineMeasure& measure)
        : text_(text), maxWidth_(maxWidth), measure_(measure) {}

    std::vector<LineSpan> lines() {
        if (text_.empty()) {
            return {LineSpan{}};
        }
        std::vector<LineSpan> lines;
        std::size_t start = 0;
        while (start < text_.size()) {
            const std::size_t end = lineEnd(start);
            lines.push_back({start, trimmedEnd(start, end)});
            start = end;
            // The next line starts past the spaces, so it is not indented, and spaces at the
            // paragraph's end make no empty line.
            while (start < text_.size() && isBreakingSpace(text_[start])) {
                ++start;
            }
        }
        return lines;
    }

private:
    std::size_t trimmedEnd(std::size_t start, std::size_t end) const {
        while (end > start && isBreakingSpace(text_[end - 1])) {
            --end;
        }
        return end;
    }

    // Needs 0 < i < text_.size(), as it reads both neighbours. The forbidding rules go first, so
    // they win even beside a character that otherwise breaks freely.
    bool canBreakBefore(std::size_t i) const {
        const char32_t before = text_[i - 1];
        const char32_t after = text_[i];
        if (forbidsBreakBefore(after) || forbidsBreakAfter(before)) {
            return false;
        }
        if (isBreakingSpace(before) && !isBreakingSpace(after)) {
            return true;
        }
        return breaksBetweenCharacters(before) || breaksBetweenCharacters(after);
    }

    bool fits(std::size_t start, std::size_t end) const {
        return maxWidth_ <= 0 || measure_.width(start, trimmedEnd(start, end)) <= maxWidth_;
    }

    // Where the line starting at `start` ends: the last break that fits; inside the first word when
    // that word alone is too wide.
    std::size_t lineEnd(std::size_t start) const {
        // 0 can stand for "none yet" because a break lies at start + 1 or later. With characters
        // 10 pixels wide and a limit of 50, "aa bb cc" fits at 3 (20 pixels, the space trimmed)
        // and at 6 (50) but not at 8 (80), so the line ends at 6.
        std::size_t lastFit = 0;
        for (std::size_t i = start + 1; i <= text_.size(); ++i) {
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

    // Takes one character even when that alone is too wide, or lines() would never move on. At 10
    // pixels each and a limit of 35, "abcdef" is cut after 3.
    std::size_t splitWord(std::size_t start, std::size_t wordEnd) const {
        std::size_t end = start + 1;
        while (end < wordEnd && fits(start, end + 1)) {
            ++end;
        }
        return end;
    }

    std::u32string_view text_;
    int maxWidth_;
    LineMeasure& measure_;
};

}  // namespace

std::vector<LineSpan> breakLines(std::u32string_view paragraph, int maxWidth, LineMeasure& measure) {
    return LineBreaker(paragraph, maxWidth, measure).lines();
}

std::vector<std::u32string> paragraphsOf(std::string_view utf8) {
    // Starting with one paragraph makes empty text one empty paragraph. Carriage returns are
    // dropped below, so CR LF breaks once.
    std::vector<std::u32string> paragraphs(1);
    for (const char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') {
            paragraphs.emplace_back();
        } else if (c == U'\t') {
            paragraphs.back().push_back(U' ');
        } else if (c >= 0x20 && c != 0x7F) {
            paragraphs.back().push_back(c);
        }
    }
    return paragraphs;
}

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
        // A length of 0 marks a byte that cannot lead. The size is checked before the loop, so a
        // sequence cut off by the end is not read past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            // Each trailing byte adds six bits: E4 BD A0 goes 4, 0x13D, 0x4F60.
            c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && c >= smallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(valid ? c : REPLACEMENT);
        // Bad input skips one byte only, so a good character right behind it is still read: C0 41
        // gives a replacement and then "A", while C0 80 gives two replacements.
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

// Fills the trailing bytes with six bits each and the lead with the rest, so 0x4F60 becomes E4 BD
// A0. Expects code points up to 0x10FFFF, as decodeUtf8 gives.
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

}  // namespace frontend::gl

#pragma once
// Where a text's lines break, the same on every platform: at spaces, between Chinese characters,
// and inside a word only when the word alone is too wide. Only the widths come from the fonts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace frontend::gl {

// What line breaking needs from the fonts.
class LineMeasure {
public:
    virtual ~LineMeasure() = default;
    // The width in pixels of the paragraph's characters [start, end) drawn as one line.
    virtual int width(std::size_t start, std::size_t end) = 0;
};

// One line of a paragraph: its characters [start, end), without the spaces it broke at.
struct LineSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The paragraph in lines no wider than maxWidth pixels (no limit for 0 or less); an empty paragraph
// is one empty line. Spaces at a break are dropped; no other character is ever lost.
std::vector<LineSpan> breakLines(std::u32string_view paragraph, int maxWidth, LineMeasure& measure);

// The text's paragraphs: line feeds start new ones, a tab is a space, other control characters
// are dropped and broken bytes read as the replacement character.
std::vector<std::u32string> paragraphsOf(std::string_view utf8);

std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

}  // namespace frontend::gl

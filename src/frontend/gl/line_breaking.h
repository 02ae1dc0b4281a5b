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
// is one empty line. Spaces at a break are dropped; no other character is ever lost. A word too
// wide for a line is cut between its clusters (a letter with its marks), never inside one; a last
// line of one character (and its closing punctuation) takes a word from the line before where that
// still fits. Each line measures spans of at most about twice its own length, a few times over,
// so a long paragraph costs in proportion to its length.
std::vector<LineSpan> breakLines(std::u32string_view paragraph, int maxWidth, LineMeasure& measure);

// The most combining marks one character carries into a text: a font stacks them ever higher, and
// a file can bring a letter with half a million of them.
constexpr std::size_t MAX_CLUSTER_MARKS = 32;

struct Paragraphs {
    std::vector<std::u32string> texts;
    // The combining marks beyond MAX_CLUSTER_MARKS on one character, left out.
    std::size_t droppedMarks = 0;
};

// The text's paragraphs: line feeds start new ones, a tab is a space, other control characters
// are dropped, broken bytes read as the replacement character, and a character's marks beyond
// MAX_CLUSTER_MARKS are left out.
Paragraphs paragraphsOf(std::string_view utf8);

std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view text);

}  // namespace frontend::gl

#include "frontend/sdl/text_layout.h"

#include "frontend/gl/line_breaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frontend::gl::FontFace;
using frontend::sdl::TextLayout;
using frontend::sdl::TextRun;

// Every character ten pixels wide; each face draws its own script and the common characters,
// except that the Arabic face lacks Latin digits.
class FixedWidthShaper final : public frontend::sdl::TextShaper {
public:
    bool provides(FontFace face, char32_t c) override {
        const frontend::gl::Script script = frontend::gl::scriptOf(c);
        if (script == frontend::gl::Script::Common) {
            return !(face == FontFace::Arabic && c >= U'0' && c <= U'9');
        }
        return frontend::gl::preferredFace(script) == face;
    }
    int measure(const TextRun& run) override {
        ++measured;
        measuredCharacters += run.text.size();
        return static_cast<int>(run.text.size()) * 10;
    }
    int measured = 0;
    std::size_t measuredCharacters = 0;
};

// What must be drawn somewhere: all but spaces and line feeds.
std::u32string withoutSpaces(std::u32string text) {
    std::erase_if(text, [](char32_t c) { return frontend::gl::isBreakingSpace(c) || c == U'\n'; });
    return text;
}

// The characters of every run, line after line, each run read in its own logical order.
std::u32string drawnCharacters(const TextLayout& layout) {
    std::u32string all;
    for (const auto& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            all += run.text;
        }
    }
    return all;
}

// Runs stand in the order they are seen, which for right-to-left text is not the order it was
// written in. Sorting both sides compares which characters there are and how often, and leaves the
// order to other tests.
std::u32string sorted(std::u32string text) {
    std::sort(text.begin(), text.end());
    return text;
}

struct WrapCase {
    std::string name;
    std::string text;
    // In pixels: 120 holds twelve characters of the shaper above.
    int maxWidth;
    std::size_t lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

// SDL_ttf's own wrapping drops characters of right-to-left text; ours never drops any.
TEST_P(WrapTest, BreaksIntoLinesThatFitAndLosesNoCharacter) {
    FixedWidthShaper shaper;
    const TextLayout layout = frontend::sdl::layoutText(GetParam().text, GetParam().maxWidth, shaper);
    EXPECT_EQ(layout.lines.size(), GetParam().lines);
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, GetParam().maxWidth);
    }
    EXPECT_EQ(sorted(withoutSpaces(drawnCharacters(layout))),
              sorted(withoutSpaces(frontend::gl::decodeUtf8(GetParam().text))));
}

// At 120 the English text breaks into "Swipe", "diagonally", "or press the" (exactly twelve
// characters) and "arrow keys". The German word has 21 letters and no space, so at 100 it is cut
// into 10, 10 and 1. Of the line feeds, the doubled one leaves an empty line, which counts: "one",
// "two", "", "three".
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"englishAtSpaces", "Swipe diagonally or press the arrow keys", 120, 4},
                      WrapCase{"arabicAtSpaces", "اسحب قطريًا أو اضغط على مفاتيح الأسهم للتحرك.", 120, 5},
                      WrapCase{"chineseBetweenCharacters", "斜向滑动或按方向键移动。", 50, 3},
                      WrapCase{"russian", "Проведите по диагонали или нажмите стрелки", 150, 3},
                      WrapCase{"wordWiderThanTheLine", "Donaudampfschifffahrt", 100, 3},
                      WrapCase{"lineFeedsStartParagraphs", "one\ntwo\n\nthree", 1000, 4},
                      WrapCase{"arabicWithNumber", "المستوى 12 من 30", 80, 2}),
    [](const auto& row) { return row.param.name; });

TEST(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    FixedWidthShaper shaper;
    // Five characters fit; the full stop must stay with the character before it.
    const TextLayout layout = frontend::sdl::layoutText("一二三四五。六", 50, shaper);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The break moves back by one character, leaving four on the first line although five would
    // fit. The second line is wrapped in a layout of its own so that only its characters are read.
    EXPECT_EQ(drawnCharacters({{layout.lines[1]}}), U"五。六");
}

std::vector<std::u32string> lineTexts(const TextLayout& layout) {
    std::vector<std::u32string> texts;
    for (const auto& line : layout.lines) {
        texts.push_back(drawnCharacters({{line}}));
    }
    return texts;
}

struct LastLineCase {
    std::string name;
    std::string text;
    int maxWidth;
    std::vector<std::u32string> lines;
};

void PrintTo(const LastLineCase& row, std::ostream* out) { *out << row.name; }

class LastLineTest : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(LastLineTest, IsNeverOneCharacterWhereTheLineBeforeCanSpareOne) {
    FixedWidthShaper shaper;
    EXPECT_EQ(lineTexts(frontend::sdl::layoutText(GetParam().text, GetParam().maxWidth, shaper)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LastLineTest,
    ::testing::Values(
        // The loss text at 480x800: "次。" stood alone.
        LastLineCase{"chineseFullStopTakesACharacterAlong", "这次没成功！再试一次。", 100, {U"这次没成功！再试", U"一次。"}},
        LastLineCase{"twoCharactersStay", "一二三四五六七八九十", 80, {U"一二三四五六七八", U"九十"}},
        LastLineCase{"nothingToSpareInAForcedCut", "一。二", 20, {U"一。", U"二"}},
        LastLineCase{"movedOnlyWhereItFits", "一二三四五六七八九十。", 20,
                     {U"一二", U"三四", U"五六", U"七八", U"九", U"十。"}}),
    [](const auto& row) { return row.param.name; });

TEST(TextLayoutTest, AWordTooWideIsCutBetweenClustersNeverInsideOne) {
    FixedWidthShaper shaper;
    // Each e with its acute accent is two characters, twenty pixels here.
    const TextLayout layout = frontend::sdl::layoutText("e\u0301e\u0301e\u0301", 30, shaper);
    EXPECT_EQ(lineTexts(layout), (std::vector<std::u32string>{U"e\u0301", U"e\u0301", U"e\u0301"}));
}

// A letter with fifty thousand marks once froze the frame that drew it for thirteen seconds.
TEST(TextLayoutTest, ACharactersMarksAreBoundedAndTheRestCounted) {
    FixedWidthShaper shaper;
    std::string text = "a";
    for (int i = 0; i < 50'000; ++i) {
        text += "\u0301";
    }
    const TextLayout layout = frontend::sdl::layoutText(text + " b", 400, shaper);
    EXPECT_EQ(layout.droppedMarks, 50'000u - frontend::gl::MAX_CLUSTER_MARKS);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(drawnCharacters(layout).size(), 1 + frontend::gl::MAX_CLUSTER_MARKS + 2);
}

// Measuring costs in proportion to what is measured: a line's spans stay near its own length, so a
// word of twenty thousand letters is not measured whole for each of its two thousand lines.
TEST(TextLayoutTest, ALongWordIsMeasuredInSpansNearItsLinesLength) {
    FixedWidthShaper shaper;
    const std::string word(20'000, 'x');
    const TextLayout layout = frontend::sdl::layoutText("a " + word, 100, shaper);
    EXPECT_EQ(layout.lines.size(), 2001u);
    EXPECT_LT(shaper.measuredCharacters, 100 * word.size()) << "measured " << shaper.measuredCharacters;
}

TEST(TextLayoutTest, RightToLeftWordsAreLaidOutFromTheRight) {
    FixedWidthShaper shaper;
    const TextLayout layout = frontend::sdl::layoutText("أ ب English ج", 0, shaper);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    // Seen from the left: the last Arabic word, the English word, then the first two Arabic words.
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front().text, U"ج");
    EXPECT_TRUE(runs.front().rightToLeft);
    bool sawEnglish = false;
    for (const TextRun& run : runs) {
        sawEnglish = sawEnglish || run.text == U"English";
    }
    EXPECT_TRUE(sawEnglish);
    // Two words of one direction and the spaces after them share a run, and its text is not
    // reversed: the shaper is told the direction instead.
    EXPECT_EQ(runs.back().text, U"أ ب ");
    EXPECT_EQ(runs.back().face, FontFace::Arabic);
    // Runs sit side by side from the left edge.
    int x = 0;
    for (const TextRun& run : runs) {
        // Each run begins where the one before it ended, with no gap or overlap, so the last end
        // is also the line's width.
        EXPECT_EQ(run.x, x);
        x += run.width;
    }
    EXPECT_EQ(layout.lines[0].width, x);
}

TEST(TextLayoutTest, DigitsInArabicTextKeepLeftToRightOrderAndAFaceThatDrawsThem) {
    FixedWidthShaper shaper;
    const TextLayout layout = frontend::sdl::layoutText("المستوى 12", 0, shaper);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    // The space between takes the Arabic side: the number stands at the left end, as it is read.
    ASSERT_EQ(runs.size(), 2u);
    // The first run is the leftmost. Its digits read left to right although the text around them
    // does not, and they use Sans because the shaper's Arabic face lacks them.
    EXPECT_EQ(runs[0].text, U"12");
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[0].face, FontFace::Sans);
    EXPECT_EQ(runs[1].text, U"المستوى ");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[1].script, "Arab");
}

struct FaceCase {
    std::string name;
    std::string text;
    FontFace face;
    std::string_view script;
};

class FaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceTest, EachScriptGetsItsFaceAndHarfBuzzScript) {
    FixedWidthShaper shaper;
    const TextLayout layout = frontend::sdl::layoutText(GetParam().text, 0, shaper);
    ASSERT_EQ(layout.lines.size(), 1u);
    // The space and the exclamation mark in the German case belong to no script of their own. They
    // must join the letters' run and not split it.
    ASSERT_EQ(layout.lines[0].runs.size(), 1u);
    EXPECT_EQ(layout.lines[0].runs[0].face, GetParam().face);
    EXPECT_EQ(layout.lines[0].runs[0].script, GetParam().script);
}

// Digits alone have no neighbour to take a script from, and are expected as Latin in the Sans
// face.
INSTANTIATE_TEST_SUITE_P(Scripts, FaceTest,
                         ::testing::Values(FaceCase{"german", "Größe ändern!", FontFace::Sans, "Latn"},
                                           FaceCase{"russian", "Играть", FontFace::Sans, "Cyrl"},
                                           FaceCase{"arabic", "العب", FontFace::Arabic, "Arab"},
                                           FaceCase{"chinese", "开始游戏", FontFace::Cjk, "Hani"},
                                           FaceCase{"digitsAlone", "42", FontFace::Sans, "Latn"}),
                         [](const auto& row) { return row.param.name; });

struct Utf8Case {
    std::string name;
    std::string bytes;
    std::u32string decoded;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, BrokenBytesBecomeReplacementCharacters) {
    EXPECT_EQ(frontend::gl::decodeUtf8(GetParam().bytes), GetParam().decoded);
}

// In the broken cases each undecodable byte gives one U+FFFD, and decoding goes on at the next
// byte, so the "x" after a stray continuation byte survives. C0 AF is a two-byte spelling of "/",
// which fits in one byte, and ED A0 80 would be the surrogate U+D800; neither is valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Test,
    ::testing::Values(Utf8Case{"ascii", "ok", U"ok"}, Utf8Case{"twoBytes", "\xC3\xA4", U"\u00E4"},
                      Utf8Case{"fourBytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"cutShort", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
                      Utf8Case{"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
                      Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
                      Utf8Case{"strayContinuation", "\x80x", U"\uFFFDx"}),
    [](const auto& row) { return row.param.name; });

TEST(TextLayoutTest, Utf8RoundTrips) {
    // Holds sequences of every length from one byte (Latin letters) through two (Cyrillic) and
    // three (Chinese) to four (the emoji).
    const std::string text = "Stepfall ÄÖ Играть العب 开始 \U0001F600";
    EXPECT_EQ(frontend::gl::encodeUtf8(frontend::gl::decodeUtf8(text)), text);
}

TEST(TextLayoutTest, ControlCharactersAreDroppedAndTabsAreSpaces) {
    FixedWidthShaper shaper;
    // The literal is split because \x takes as many hex digits as follow: "\x01c" would be a
    // single character.
    const TextLayout layout = frontend::sdl::layoutText("a\tb\x01" "c\r", 0, shaper);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(drawnCharacters(layout), U"a bc");
}

}  // namespace

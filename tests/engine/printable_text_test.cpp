// Outside text in a message: escaped so that a message stays one line, and cut to a bounded length.
#include "engine/printable_text.h"

#include <gtest/gtest.h>

namespace {

// Appends the whole text at each turn, so `times` counts characters even where one takes several
// bytes: three bytes repeated 41 times give 123 bytes but 41 characters. Zero or a negative count
// gives an empty string.
std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// One row of the table. `quoted` is the complete expected result, surrounding quotes included, so
// a row also pins down what stands outside the escaped text, such as the length after a cut.
struct Escape {
    const char* name;
    std::string text;
    std::string quoted;
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as
// Escape; without it a failing row would be printed as raw bytes.
void PrintTo(const Escape& row, std::ostream* out) { *out << row.name; }

class QuoteText : public ::testing::TestWithParam<Escape> {};

// A control encoded in valid UTF-8 is escaped as one character, so the two bytes \xc2\x85 come out
// as the single \x85, while the broken \xe2\x82 comes out byte by byte.
TEST_P(QuoteText, EscapesWhatWouldBreakTheLine) { EXPECT_EQ(engine::quoteText(GetParam().text), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Texts, QuoteText,
    ::testing::Values(
        Escape{"PlainText", "tm01*__30", "'tm01*__30'"},
        Escape{"LineBreaks", "o\nLevels/9: forged\r", R"('o\nLevels/9: forged\r')"},
        Escape{"TabAndBell", "a\tb\x07", R"('a\tb\x07')"},
        Escape{"DeleteAndEscape", "\x7f\x1b[2J", R"('\x7f\x1b[2J')"},
        Escape{"C1ControlNextLine", "a\xc2\x85z", R"('a\x85z')"},
        Escape{"LineSeparator", "a\xe2\x80\xa8z", R"('a\u2028z')"},
        Escape{"RightToLeftOverride", "a\xe2\x80\xaegpj.exe", R"('a\u202egpj.exe')"},
        Escape{"BidiIsolateAndMarks", "\xe2\x81\xa6x\xe2\x81\xa9\xe2\x80\x8f\xd8\x9c", R"('\u2066x\u2069\u200f\u061c')"},
        Escape{"QuoteAndBackslash", "it's a\\b", R"('it\'s a\\b')"},
        Escape{"LoneByteNotUtf8", "f\xff\xfe", R"('f\xff\xfe')"},
        Escape{"TruncatedSequence", "ab\xe2\x82", R"('ab\xe2\x82')"},
        Escape{"OverlongSlash", "\xc0\xaf", R"('\xc0\xaf')"},
        Escape{"Surrogate", "\xed\xa0\x80", R"('\xed\xa0\x80')"},
        Escape{"ValidUtf8StaysAsItIs", "\xe4\xb8\xad\xd8\xb9 \xf0\x9f\x8c\x99", "'\xe4\xb8\xad\xd8\xb9 \xf0\x9f\x8c\x99'"},
        Escape{"FortyCharactersAreShownWhole", std::string(40, 'o'), "'" + std::string(40, 'o') + "'"},
        Escape{"LongerIsCutWithItsLength", std::string(5000, 'o'), "'" + std::string(40, 'o') + "...' (5000 characters)"},
        Escape{"CutCountsCharactersNotBytes", repeat("\xe4\xb8\xad", 41), "'" + repeat("\xe4\xb8\xad", 40) + "...' (41 characters)"}),
    [](const auto& row) { return std::string(row.param.name); });

// The text holds both kinds of quote: just the one that surrounds the result gets a backslash, and
// the other passes through.
TEST(QuoteText, TakesTheQuoteItIsAskedFor) { EXPECT_EQ(engine::quoteText("a\"b'", '"'), R"("a\"b'")"); }

// Quotes and backslashes pass through here, unlike in quoteText, so a real line break and a typed
// backslash followed by n look alike in the result.
TEST(EscapeControls, KeepsEverythingButControlsAndBrokenBytes) {
    EXPECT_EQ(engine::escapeControls("Levels/3: 'x\\y': \xe4\xb8\xad"), "Levels/3: 'x\\y': \xe4\xb8\xad");
    EXPECT_EQ(engine::escapeControls("one\ntwo\xff"), R"(one\ntwo\xff)");
    EXPECT_EQ(engine::escapeControls(std::string(5000, 'o')).size(), 5000u) << "a whole line is never cut";
}

}  // namespace

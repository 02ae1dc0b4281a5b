/*
 * Checks data::isBlank against a table of UTF-8 texts. A text is blank when it is empty or made up
 * of white space alone, Unicode spaces included; one other character or one malformed byte makes
 * it not blank.
 */
#include "data/text_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BlankCase {
    const char* name;
    std::string text;
    bool blank;
};

class TextRules : public ::testing::TestWithParam<BlankCase> {};

TEST_P(TextRules, OnlyWhiteSpaceIsBlank) {
    EXPECT_EQ(data::isBlank(GetParam().text), GetParam().blank);
}

// The malformed rows sit close to real spaces. E3 80 is the ideographic space E3 80 80 without its
// last byte, and C0 A0 would give 0x20, a plain space, if a decoder accepted the overlong form.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRules,
    ::testing::Values(BlankCase{"Empty", "", true},
                      BlankCase{"AsciiBlanks", " \t\r\n\v\f", true},
                      BlankCase{"IdeographicSpace", "\u3000\u3000", true},
                      BlankCase{"NoBreakSpace", " \u00A0 ", true},
                      BlankCase{"NarrowNoBreakAndThinSpaces", "\u202F\u2009\u2002", true},
                      BlankCase{"LineAndParagraphSeparators", "\u2028\u2029\u0085", true},
                      BlankCase{"OghamAndMathematicalSpaces", "\u1680\u205F", true},
                      BlankCase{"ALetter", " a ", false},
                      BlankCase{"AChineseCharacterBetweenIdeographicSpaces", "\u3000\u68A6\u3000", false},
                      // Not white space: they are a character the card shows (or a fault it shows as one).
                      BlankCase{"ZeroWidthSpaceIsNoWhiteSpace", "\u200B", false},
                      BlankCase{"ALoneContinuationByte", " \x80 ", false},
                      BlankCase{"ACutOffSequence", " \xE3\x80", false},
                      BlankCase{"AnOverlongSpace", "\xC0\xA0", false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

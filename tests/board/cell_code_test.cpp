/*
 * Feeds cell codes to the decoder and checks each field of the result, or the fault it throws. The
 * length of a code picks its form: 1 character is a bare kind, 4 add a number, 9 add a link or a
 * timer, and 14 hold both. In the longer forms the character at position 4 tells a live link, a
 * timer or an inactive link apart. The tables give one row per form or fault, and the row's name
 * becomes the test's name.
 */
#include "board/cell_code.h"
#include "engine/content_error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct CellCase {
    const char* name;
    const char* code;
    // Empty optional and empty string differ: a code of no known length has no kind, while "__03"
    // has the kind "" because its underscores are padding and are dropped.
    std::optional<std::string> cubeCode;
    int cubeNumber;
    bool connected;
    std::string connectedCode;
    int connectedNumber;
    bool timer;
    float seconds;
};

class CellCodeGrammar : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellCodeGrammar, DecodesEveryForm) {
    const CellCase& c = GetParam();
    const board::CubeInfo info = board::decodeCellCode(c.code);
    // The full text is kept even when no form fits, as for "abc".
    EXPECT_EQ(info.cubeRealCode, c.code);
    EXPECT_EQ(info.cubeCode, c.cubeCode);
    EXPECT_EQ(info.cubeNumber, c.cubeNumber);
    EXPECT_EQ(info.cubeConnected, c.connected);
    EXPECT_EQ(info.cubeConnectedCode, c.connectedCode);
    EXPECT_EQ(info.cubeConnectedNumber, c.connectedNumber);
    EXPECT_EQ(info.isTimer, c.timer);
    // Both times start out equal, so a fresh timer has its whole span left. In "tm03*xx15" the
    // last two digits serve twice, as linked number 15 and as 15 seconds. In "tm02*ab07cb_05" the
    // seconds come from positions 7 and 8, giving 7, and the linked number 5 from positions 12 and
    // 13.
    EXPECT_FLOAT_EQ(info.totalTime, c.seconds);
    EXPECT_FLOAT_EQ(info.timeRemain, c.seconds);
    EXPECT_EQ(info.health, 1) << "the board, not the decoder, gives a double cube its second hit";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CellCodeGrammar,
    ::testing::Values(
        CellCase{"PlainCharacter", "p", "p", 0, false, "", 0, false, 0},
        CellCase{"PlainEmpty", "e", "e", 0, false, "", 0, false, 0},
        CellCase{"NumberedOneLetterKind", "t_07", "t", 7, false, "", 0, false, 0},
        CellCase{"NumberedTwoLetterKind", "td12", "td", 12, false, "", 0, false, 0},
        CellCase{"NumberedAllUnderscores", "__03", "", 3, false, "", 0, false, 0},
        CellCase{"LinkedCode", "bc01-b_02", "bc", 1, true, "b", 2, false, 0},
        CellCase{"LinkedToRemover", "o_04-rm09", "o", 4, true, "rm", 9, false, 0},
        CellCase{"LinkedCharacter", "p_02-n_01", "p", 2, true, "n", 1, false, 0},
        CellCase{"TimedCode", "tm03*xx15", "tm", 3, false, "xx", 15, true, 15},
        CellCase{"TimedCodeUnderscores", "tm01*__30", "tm", 1, false, "", 30, true, 30},
        CellCase{"NineWithInactiveLink", "o_01+b_02", "o", 1, false, "b", 2, false, 0},
        CellCase{"TimedLinked", "tm02*ab07cb_05", "tm", 2, true, "b", 5, true, 7},
        CellCase{"FourteenWithInactiveLink", "tm02-ab07cn_05", "tm", 2, false, "n", 5, false, 0},
        CellCase{"ThreeCharacters", "abc", std::nullopt, 0, false, "", 0, false, 0},
        CellCase{"EmptyText", "", std::nullopt, 0, false, "", 0, false, 0},
        CellCase{"TenCharacters", "o_01-b_02x", std::nullopt, 0, false, "", 0, false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

struct FaultCase {
    const char* name;
    const char* code;
    const char* reasonFragment;
};

// Rows here have a valid length but a two-digit field that is not two digits. The "o_-1" row shows
// that a sign is refused too, so a field cannot turn negative.
class CellCodeFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CellCodeFaults, ABadTwoDigitFieldIsAContentFault) {
    const FaultCase& c = GetParam();
    try {
        board::decodeCellCode(c.code);
        FAIL() << c.code << " decoded without error";
    } catch (const engine::ContentFault& fault) {
        // The fault carries the whole code, while the reason is matched by a fragment, so a row
        // pins the field and its text but not the full wording.
        EXPECT_EQ(fault.error().text, c.code);
        EXPECT_NE(fault.error().reason.find(c.reasonFragment), std::string::npos) << fault.error().reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CellCodeFaults,
    ::testing::Values(FaultCase{"NumberNotDigits", "t_x7", "number field 'x7' at position 2"},
                      FaultCase{"NumberOneDigitAndUnderscore", "o__1", "number field '_1'"},
                      FaultCase{"LinkedNumber", "bc01-b_0x", "number field '0x' at position 7"},
                      FaultCase{"TimedSeconds", "tm01*__3s", "seconds field '3s'"},
                      FaultCase{"FourteenSeconds", "tm02*ab0xcb_05", "seconds field '0x'"},
                      FaultCase{"FourteenLinkedNumber", "tm02*ab07cb_5_", "number field '5_' at position 12"},
                      FaultCase{"NegativeSign", "o_-1", "number field '-1'"}),
    [](const auto& row) { return std::string(row.param.name); });

// With '-' at position 4 there is no timer, so the letters "yy" where the seconds would stand
// raise no fault, and the linked number 03 is still read.
TEST(CellCodeFaults, FourteenWithoutTimerDoesNotReadTheSecondsPlaces) {
    const board::CubeInfo info = board::decodeCellCode("o_01-xxyyzn_03");
    EXPECT_FALSE(info.isTimer);
    EXPECT_EQ(info.cubeConnectedNumber, 3);
}

TEST(CellKindTest, ReadsTheKindFieldAsTheGrammarDoes) {
    EXPECT_EQ(board::cellKind("p"), "p");
    EXPECT_EQ(board::cellKind("t_07"), "t");
    EXPECT_EQ(board::cellKind("bc01-b_02"), "bc");
    EXPECT_EQ(board::cellKind("tm03*xx15rm_01"), "tm");
    // The short reader returns "" both for a kind of underscores and for a code of unknown length,
    // so its caller cannot tell the two apart.
    EXPECT_EQ(board::cellKind("__01"), "");
    EXPECT_EQ(board::cellKind("abc"), "");
}

}  // namespace

// Hostile level and language files (tests/fixtures/hostile, one fault each): the game writes one
// line naming the file, and where it applies the row and column, for each, builds no board for a
// faulty level and falls back to English for a faulty language, and carries on. The checker's
// report on the same pack is tests/fixtures/hostile/expected.txt.
#include "data/player_controller.h"
#include "data/progress_keys.h"
#include "engine/resources.h"
#include "game/game_script.h"
#include "support/case_name.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Gives the log lines that begin with the prefix, in the order they were written. Searching
// backwards from position 0 can match only at the start, so a file name quoted further inside a
// message does not count.
std::vector<std::string> linesStartingWith(const test::GameHarness& harness, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : harness.log()) {
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// One faulty file and the complete line it must produce. The text is compared whole, so a change
// to the wording, a position or a quoted value in the game's message has to be made here too.
struct HostileLevel {
    const char* name;
    std::int32_t level;
    // Empty: the game builds the level, the checker only warns.
    const char* line;
};

class HostileLevels : public ::testing::TestWithParam<HostileLevel> {};

// Each row gets a game of its own, so the log holds no level message from another row. The
// expected line decides both checks: with a line there must be no board, without one there must be
// a board.
TEST_P(HostileLevels, GiveOneLineAndNoBoard) {
    const HostileLevel& c = GetParam();
    test::GameHarness harness(test::fixtures("hostile"));
    harness.startLevel(c.level);
    harness.frames(1);
    const std::string expected = c.line;
    // The colon belongs to the prefix: without it, level 1 would also collect the lines of levels
    // 10 to 19.
    const std::vector<std::string> lines = linesStartingWith(harness, "Levels/" + std::to_string(c.level) + ":");
    // Comparing lists checks the number of lines as well, so a fault reported twice fails just
    // like one not reported.
    EXPECT_EQ(lines, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
    EXPECT_EQ(harness.game().board.platformCubes.has_value(), expected.empty());
    // Looks at the whole log and not only at this level's lines. Level 17's cell holds a real line
    // break followed by text shaped like another level's message; written out raw, it would put a
    // forged line into the log.
    for (const std::string& line : harness.log()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << "one message, one line";
    }
}

// The expected lines are raw strings: \n in them is a backslash and an n, the escaped form in
// which the game quotes a control character. Long values are cut after 40 characters and followed
// by their full length. For the array of 0 to 1999 that is 6890 digits, 1999 commas and 2
// brackets, 8891 characters. Rows and columns of the board count from 0, so the 129th cell is
// column 128, while lines and columns of the JSON text count from 1.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileLevels,
    ::testing::Values(
        HostileLevel{"CellBeyondADouble", 1, R"(Levels/1: at line 1, column 44: the number '1e400' is beyond what a double can hold)"},
        HostileLevel{"RotationBeyondADouble", 2, R"(Levels/2: at line 1, column 90: the number '1e400' is beyond what a double can hold)"},
        HostileLevel{"PositionBeyondADouble", 3, R"(Levels/3: at line 1, column 111: the number '-1e400' is beyond what a double can hold)"},
        HostileLevel{"NumberOf400Digits", 4, R"(Levels/4: at line 1, column 143: the number '9999999999999999999999999999999999999999...' (400 characters) is beyond what a double can hold)"},
        HostileLevel{"CellNested50000Deep", 5, R"(Levels/5: at line 1, column 72: arrays and objects nested more than 32 deep)"},
        HostileLevel{"UnknownKeyNested33Deep", 6, R"(Levels/6: at line 1, column 204: arrays and objects nested more than 32 deep)"},
        HostileLevel{"WidthBeyondAnInt", 7, R"(Levels/7: key "width" is 3000000000.0, out of the range of a 32-bit whole number (-2147483648 to 2147483647))"},
        HostileLevel{"HeightBeyondAnInt", 8, R"(Levels/8: key "height" is 1e+300, out of the range of a 32-bit whole number (-2147483648 to 2147483647))"},
        HostileLevel{"LevelNumberBeyondAnInt", 9, R"(Levels/9: key "levelNumber" is -3000000000.0, out of the range of a 32-bit whole number (-2147483648 to 2147483647))"},
        HostileLevel{"DieCountBeyondAnInt", 10, R"(Levels/10: key "dieCount" is 3000000000, out of the range of a 32-bit whole number (-2147483648 to 2147483647))"},
        HostileLevel{"FinishCountBeyondAnInt", 11, R"(Levels/11: key "finishCount" is 1e+20, out of the range of a 32-bit whole number (-2147483648 to 2147483647))"},
        HostileLevel{"RotationBeyondAFloat", 12, R"(Levels/12: key "rotationY" is 1e+39, out of the range of a 32-bit float)"},
        HostileLevel{"PositionBeyondAFloat", 13, R"(Levels/13: key "position.z" is -1e+39, out of the range of a 32-bit float)"},
        HostileLevel{"RowZeroOf129Cells", 14, R"(Levels/14: row 0, column 128: row 0 has 129 cells, more than the 128 a board may have)"},
        HostileLevel{"Rows129", 15, R"(Levels/15: row 128: the level has 129 rows, more than the 128 a board may have)"},
        HostileLevel{"FourteenCharacterTimerWithoutItsMark", 16, R"(Levels/16: row 0, column 1: 'tm01x__30-b_01': position 4 is 'x', not '*': a code of 14 characters is a countdown with a link, and neither would act)"},
        HostileLevel{"LineBreakInACellCode", 17, R"(Levels/17: row 0, column 1: 'o\nLevels/9: row 0, column 0: \'x\': forged': not a cell code of 1, 4, 9 or 14 characters with a cube kind)"},
        HostileLevel{"CellCodeOf5000Characters", 18, R"(Levels/18: row 0, column 1: 'oooooooooooooooooooooooooooooooooooooooo...' (5000 characters): not a cell code of 1, 4, 9 or 14 characters with a cube kind)"},
        HostileLevel{"NotUtf8InACellCode", 19, R"(Levels/19: not valid JSON at line 1, column 46: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '"f\xff')"},
        HostileLevel{"NulByteAfterTheObject", 20, R"(Levels/20: at line 1, column 163: a NUL byte, which a JSON text never holds)"},
        HostileLevel{"NulByteInACellCode", 21, R"(Levels/21: at line 1, column 46: a NUL byte, which a JSON text never holds)"},
        HostileLevel{"TerminalEscapeAsACellCode", 22, R"(Levels/22: row 0, column 1: '\x1b[2J': number field '2J' at position 2 is not two digits)"},
        HostileLevel{"LineSeparatorInACellCode", 23, R"(Levels/23: row 0, column 1: 'o\u2028_1': not a cell code of 1, 4, 9 or 14 characters with a cube kind)"},
        HostileLevel{"LineBreakInAnUnreadKey", 24, ""},
        HostileLevel{"UnreadKeyOf5000Characters", 25, ""},
        HostileLevel{"FileANumberBeyondADouble", 26, R"(Levels/26: at line 1, column 1: the number '1e400' is beyond what a double can hold)"},
        HostileLevel{"CellAnArrayOf2000Numbers", 27, R"(Levels/27: row 0, column 1: '[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1...' (8891 characters): a cell code must be a text, not an array)"},
        HostileLevel{"SecondsFieldWithALineBreak", 28, R"(Levels/28: row 0, column 1: 'tm01*__5\n': seconds field '5\n' at position 7 is not two digits)"},
        HostileLevel{"KindFieldWithQuoteAndBackslash", 29, R"(Levels/29: row 0, column 1: '\'\\01': '\'\\' is no cube kind with a template)"},
        HostileLevel{"NotUtf8InAKey", 30, R"(Levels/30: not valid JSON at line 1, column 167: syntax error while parsing object key - invalid string: ill-formed UTF-8 byte; last read: '"k\xc3(')"},
        HostileLevel{"NumberFieldOfTerminalControls", 31, R"(Levels/31: row 0, column 1: 'o_\x07\x08': number field '\x07\x08' at position 2 is not two digits)"},
        HostileLevel{"EmptyFile", 32, R"(Levels/32: not valid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal)"}),
    [](const auto& row) { return std::string(row.param.name); });

// One language file of the pack, with the complete line its loading must produce. The language's
// name also serves as the name of the test, so it must be unique in the table.
struct HostileLanguage {
    const char* language;
    // Empty: the file loads; only the checker warns.
    const char* line;
};

class HostileLanguages : public ::testing::TestWithParam<HostileLanguage> {};

// The language is chosen when the game is made, so no level has to be started. A file that loads
// is checked only for leaving no message; its texts are not compared.
TEST_P(HostileLanguages, GiveOneLineAndTheEnglishTexts) {
    const HostileLanguage& c = GetParam();
    test::GameHarness harness(test::fixtures("hostile"), c.language);
    harness.frames(1);
    const std::string expected = c.line;
    // The prefix names no language, so a complaint about the English file that stands in would
    // fail the test as well.
    EXPECT_EQ(linesStartingWith(harness, "Languages/"),
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
    if (!expected.empty()) {
        EXPECT_EQ(harness.game().selectedLanguage.tutorial, "t") << "the English file's text";
    }
}

// Each faulty file's line ends by saying that English is used. Introduction entries count from 0
// and levels from 1, so entry 3 is reported as level 4. One bad entry is enough to give up the
// whole file: French falls back because of its first entry, Chinese because of its fourth.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileLanguages,
    ::testing::Values(
        HostileLanguage{"German", R"(Languages/German: at line 1, column 160: the number '1e400' is beyond what a double can hold; using English)"},
        HostileLanguage{"French", R"(Languages/French: introduction entry 0 (level 1) must be a text, not a number; using English)"},
        HostileLanguage{"Italian", R"(Languages/Italian: at line 1, column 235: arrays and objects nested more than 32 deep; using English)"},
        HostileLanguage{"Spanish", R"(Languages/Spanish: at line 1, column 208: a NUL byte, which a JSON text never holds; using English)"},
        HostileLanguage{"Russian", R"(Languages/Russian: not valid JSON at line 1, column 179: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '"g\xc0'; using English)"},
        HostileLanguage{"Turkish", R"(Languages/Turkish: key "introduction" has the wrong type (a text); using English)"},
        HostileLanguage{"Japanese", ""},
        HostileLanguage{"Korean", ""},
        HostileLanguage{"Chinese", R"(Languages/Chinese: introduction entry 3 (level 4) must be a text, not an object; using English)"}),
    [](const auto& row) { return std::string(row.param.language); });

// Progress from a prefs file edited by hand: any whole number, even one no play could store, opens
// level 1 and at most every level of the pack.
struct HostileProgressCase {
    // Written into the prefs file as it stands, without quotes, so it must be a valid JSON number.
    const char* stored;
    bool everyLevelOpen;
};

class HostileProgress : public ::testing::TestWithParam<HostileProgressCase> {};

TEST_P(HostileProgress, OpensTheLevelListWithoutFault) {
    test::TempDir dataDir;
    // A pack keeps its progress under keys of its own, so the key has to come from the same pack
    // the game is started with. Under another key the game would not find the value, and the
    // negative cases would pass without testing anything.
    const data::ProgressKeys keys =
        data::progressKeysOf(engine::Resources(STEPFALL_CONTENT_DIR, test::fixtures("hostile")));
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the game below opens it.
    std::ofstream(dataDir.path() / "prefs.json")
        << "{\"" << keys.key(data::PlayerController::LAST_LEVEL_KEY) << "\": " << GetParam().stored << "}";
    // The folder is declared before the harness and therefore outlives it: the game is gone before
    // its data folder is.
    test::GameHarness harness(test::fixtures("hostile"), "English", dataDir.path());
    harness.click("lobby.play");
    harness.frames(120);
    const game::GameScript& game = harness.game();
    // The stored value is brought into the range of the pack. 2147483647 comes down to one less
    // than the number of levels, and -1 and -2147483648 both come up to 0. The upper extreme also
    // catches arithmetic on the raw value, since adding 1 to it overflows a 32-bit integer.
    EXPECT_EQ(game.levelSelect.lastLevel, GetParam().everyLevelOpen ? game.levelSelect.numberOfLevels - 1 : 0);
    EXPECT_TRUE(game.levelSelect.levelButtons.front()->object().activeSelf()) << "level 1 is always open";
}

// The largest and smallest 32-bit whole numbers, and the value just below zero. The names go
// through caseName() because GoogleTest does not accept a minus sign in a test's name.
INSTANTIATE_TEST_SUITE_P(Values, HostileProgress,
                         ::testing::Values(HostileProgressCase{"2147483647", true}, HostileProgressCase{"-2147483648", false},
                                           HostileProgressCase{"-1", false}),
                         [](const auto& row) { return test::caseName(row.param.stored); });

}  // namespace

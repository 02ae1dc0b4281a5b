// The level validator: every fault of a file, one line each, in the shape the game logs.
#include "data/level_validator.h"
#include "data/level_controller.h"
#include "support/test_engine.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Flattening the faults to text lets one vector comparison check wording, number and order of the
// faults at once, and a mismatch prints readable lines.
std::vector<std::string> lines(const std::vector<engine::ContentError>& faults) {
    std::vector<std::string> out;
    for (const auto& fault : faults) {
        out.push_back(fault.describe());
    }
    return out;
}

// One board with the exact lines expected for it. Both lists are compared whole, so a fault that
// turns up beyond those listed fails the case just as a lost one does.
struct Validation {
    const char* name;
    test::Grid rows;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// GoogleTest finds this overload through the namespace of Validation, so it has to stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const Validation& row, std::ostream* out) { *out << row.name; }

class LevelValidatorTest : public ::testing::TestWithParam<Validation> {};

TEST_P(LevelValidatorTest, ReportsEveryFault) {
    const Validation& row = GetParam();
    // The name passed here is the prefix of every expected line, and rows and columns in those
    // lines count from 0.
    const data::ValidatedLevel result = data::validateLevel("Levels/7", test::levelText(row.rows, 7));
    EXPECT_EQ(lines(result.findings.errors), row.errors);
    EXPECT_EQ(lines(result.findings.warnings), row.warnings);
    // A level is handed out exactly when there are no errors. Warnings do not hold it back, as in
    // DestinationWithoutTransfer, which expects one warning and still a level.
    EXPECT_EQ(result.level.has_value(), row.errors.empty());
}

// Expected lines stand in the order the validator finds them. In EveryFaultOfTheFile row 0 sets
// the width at 4, so the fifth cell of row 1, column 4, is the first one too many, and that line
// comes before the faults of single cells. In OpenersHiddenBehindEachOther b_01 waits for n_01 and
// n_01 for b_01, so both get a warning; once a plain n_01 stands on the board, the chain n_01,
// b_01, o_00 opens and nothing is reported. The names go to GoogleTest unchanged, so they must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelValidatorTest,
    ::testing::Values(
        Validation{"SoundLevel", {{"p", "o", "f"}}, {}, {}},
        Validation{"EveryFaultOfTheFile",
                   {{"p", "x_01", "o_1x", "f"}, {"p", "o", "o", "o", "o"}, {"tm01*__05", "t_02", "o_00-n_04", "o"}},
                   {"Levels/7: row 1, column 4: 'o': row 1 has 5 cells, more than the 4 of row 0",
                    "Levels/7: row 0, column 1: 'x_01': 'x' is no cube kind",
                    "Levels/7: row 0, column 2: 'o_1x': number field '1x' at position 2 is not two digits",
                    "Levels/7: row 1, column 0: 'p': two characters have this cell code (also at row 0, column 0); each "
                    "needs its own, such as p_01 and p_02",
                    "Levels/7: row 2, column 1: 't_02': the transfer has no destination 'td' number 2",
                    "Levels/7: row 2, column 2: 'o_00-n_04': its link names 'n' number 4, and the level has no such cube"},
                   {}},
        Validation{"ShortRowsAreFine", {{"p", "o", "f"}, {"o"}}, {}, {}},
        Validation{"EmptyRowZero", {{}, {"p", "f"}}, {"Levels/7: row 0: row 0 has no cells"}, {}},
        Validation{"NoCharacterNoFinish", {{"o", "o"}},
                   {"Levels/7: the level has no character 'p'", "Levels/7: the level has no finish cube 'f'"}, {}},
        Validation{"CountdownOnlyOnTimers", {{"p", "d_01*__05", "f"}},
                   {"Levels/7: row 0, column 1: 'd_01*__05': a countdown ('*' at position 4) belongs on a timer cube 'tm' "
                    "only, not on 'd'"},
                   {}},
        Validation{"TimedCubesNeedTheirOwnCodes", {{"p", "tm01*__05", "tm01*__05", "f"}},
                   {"Levels/7: row 0, column 2: 'tm01*__05': two timer cubes have this cell code (also at row 0, column "
                    "1); each needs its own"},
                   {}},
        Validation{"DistinctCharactersAndTimersAreFine", {{"p_01", "tm01*__05", "tm02*__05", "f"}, {"p_02", "o", "o", "f"}},
                   {},
                   {}},
        Validation{"LinkToAKindThatNeverActs", {{"p", "o_00-d_01", "d", "f"}}, {},
                   {"Levels/7: row 0, column 1: 'o_00-d_01': its link names 'd' number 1, a kind that never acts: the "
                    "cube stays hidden"}},
        Validation{"OpenersHiddenBehindEachOther", {{"p", "b_01-n_01", "n_01-b_01", "f"}}, {},
                   {"Levels/7: row 0, column 1: 'b_01-n_01': nothing can open this hidden cube: every 'n' number 1 is "
                    "itself hidden for good",
                    "Levels/7: row 0, column 2: 'n_01-b_01': nothing can open this hidden cube: every 'b' number 1 is "
                    "itself hidden for good"}},
        Validation{"OpenerBehindAnOpenableOpener", {{"p", "n_01", "b_01-n_01", "o_00-b_01", "f"}}, {}, {}},
        Validation{"DestinationWithoutTransfer", {{"p", "td03", "f"}}, {},
                   {"Levels/7: row 0, column 1: 'td03': no transfer 't' number 3 leads to this destination"}}),
    [](const ::testing::TestParamInfo<Validation>& row) { return std::string(row.param.name); });

// The text is optional so that a file that does not exist (nullopt) differs from one whose content
// is unusable.
struct Text {
    const char* name;
    std::optional<std::string> text;
    std::vector<std::string> errors;
};

void PrintTo(const Text& row, std::ostream* out) { *out << row.name; }

class LevelFileTest : public ::testing::TestWithParam<Text> {};

TEST_P(LevelFileTest, ReportsFaultsOfTheFileItself) {
    const Text& row = GetParam();
    EXPECT_EQ(lines(data::validateLevel("Levels/2", row.text).findings.errors), row.errors);
}

// WrongTypes shows that one wrong value does not end the search: the two keys are reported first,
// then the number 3 at column 1, then the row that is a bare 5. A nested key is named by its path,
// position.x.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileTest,
    ::testing::Values(
        Text{"Missing", std::nullopt, {"Levels/2: no such level file"}},
        Text{"NotAnObject", std::string("[]"), {"Levels/2: a level file must be an object, not an array"}},
        Text{"WrongTypes",
             std::string(R"({"level": [{"row": ["p", 3, "f"]}, 5], "width": "3", "position": {"x": true}})"),
             {"Levels/2: key \"width\" has the wrong type (a text)",
              "Levels/2: key \"position.x\" has the wrong type (a boolean)",
              "Levels/2: row 0, column 1: '3': a cell code must be a text, not a number",
              "Levels/2: row 1: a level row must be an object, not a number"}}),
    [](const ::testing::TestParamInfo<Text>& row) { return std::string(row.param.name); });

// The instantiated cases above run under the name Cases/LevelFileTest, so this plain test of the
// same name does not clash with them.
TEST(LevelFileTest, AFileLargerThanALevelFileMayBeIsAFaultNotRead) {
    const test::TempDir pack;
    std::filesystem::create_directories(pack.path() / "Levels");
    // One byte over the limit is the smallest size that must be refused. The stream is a
    // temporary, closed at the end of this statement, so the whole file is on disk before it is
    // looked up.
    std::ofstream(pack.path() / "Levels" / "2.json") << std::string(data::LevelController::MAX_FILE_BYTES + 1, ' ');
    const engine::Resources resources(STEPFALL_CONTENT_DIR, pack.path());
    const data::ValidatedLevel validated = data::validateLevel(resources, "Levels/2");
    // The size is the sole fault. Had the blanks been parsed, a JSON error would stand here as
    // well or instead.
    EXPECT_EQ(lines(validated.findings.errors),
              std::vector<std::string>{"Levels/2: the file has 1048577 bytes; it may have at most 1048576"});
    EXPECT_FALSE(validated.level);
}

}  // namespace

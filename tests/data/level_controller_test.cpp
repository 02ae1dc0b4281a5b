/*
 * Writes small level and language files into a temporary folder and checks what the controller
 * makes of them. Each test first writes its files, then loads through a controller bound to that
 * folder. Faults in level files come back as a thrown ContentFault, which faultOf turns into a
 * value to compare. Faults in language files do not reach the caller: the tests look at the
 * returned texts and at the log lines collected by a sink.
 */
#include "data/level_controller.h"
#include "engine/content_error.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A level pack in a temporary folder, written file by file.
struct LevelPack {
    test::TempDir dir;

    // Takes a resource name such as "Levels/12" and writes it as Levels/12.json below the folder.
    // An existing file is overwritten. The method is const because it changes the disk and not the
    // struct.
    void write(const std::string& resource, const std::string& text) const {
        const auto file = dir.path() / (resource + ".json");
        // An ofstream does not create folders and would fail without a word if "Levels" were
        // absent. Calling this again for a folder that exists does no harm.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the test loads it.
        std::ofstream(file) << text;
    }
};

// The order of the members matters, as they are initialised from top to bottom: resources needs
// the path of pack, and controller needs resources and log. They are destroyed in reverse, so the
// controller goes before the things it was built on.
struct LevelLoading : ::testing::Test {
    LevelPack pack;
    engine::Log log;
    engine::Resources resources{STEPFALL_CONTENT_DIR, pack.dir.path()};
    data::LevelController controller{resources, log};

    // Returns the error of a load that must fail. Only ContentFault is caught; another exception
    // type passes through and fails the test by itself.
    engine::ContentError faultOf(int level) const {
        try {
            controller.LoadLevelData(level);
        } catch (const engine::ContentFault& fault) {
            return fault.error();
        }
        // ADD_FAILURE records the failure and goes on, which is needed because the fatal macros
        // cannot be used in a function that returns a value. The empty error then lets the caller
        // finish its checks.
        ADD_FAILURE() << "level " << level << " loaded without error";
        return {};
    }
};

// The file says 9 by 7 while its board has two rows of at most two cells, so the result shows
// whether the numbers were read or counted. The unknown key with an array value must not stop the
// load.
TEST_F(LevelLoading, ReadsEveryKeyAndKeepsTheFilesWidthAndHeight) {
    pack.write("Levels/12", R"({"levelNumber": 12, "level": [{"row": ["p", "o"]}, {"row": ["f"]}],
        "width": 9, "height": 7, "rotationY": 90.5, "position": {"x": 1, "y": -2.5, "z": 3},
        "dieCount": 4, "finishCount": 5, "unknownKey": [1, 2]})");
    const data::LevelDO level = controller.LoadLevelData(12);
    EXPECT_EQ(level.levelNumber, 12);
    // An assertion, not an expectation, because the next lines index into the rows.
    ASSERT_EQ(level.level.size(), 2u);
    EXPECT_EQ(level.level[0].Row(), (std::vector<std::string>{"p", "o"}));
    EXPECT_EQ(level.level[1].Row(), (std::vector<std::string>{"f"})) << "a row shorter than row 0 loads";
    EXPECT_EQ(level.width, 9) << "the caller replaces width and height, not the loader";
    EXPECT_EQ(level.height, 7);
    EXPECT_FLOAT_EQ(level.rotationY, 90.5f);
    EXPECT_FLOAT_EQ(level.position.y, -2.5f);
    EXPECT_EQ(level.dieCount, 4);
    EXPECT_EQ(level.finishCount, 5);
}

// The level number stays 0 although the file is Levels/1: it comes from the key alone and is not
// derived from the file name.
TEST_F(LevelLoading, MissingKeysKeepTheirDefaults) {
    pack.write("Levels/1", R"({"level": [{"row": ["p", "f"]}]})");
    const data::LevelDO level = controller.LoadLevelData(1);
    EXPECT_EQ(level.levelNumber, 0);
    EXPECT_FLOAT_EQ(level.rotationY, 0.0f);
    EXPECT_FLOAT_EQ(level.position.x, 0.0f);
}

// Only the zero-padded name exists in the folder, so asking for 12 must end in a missing file. The
// name is built from the plain number.
TEST_F(LevelLoading, ReadsLevelTwelveNotZeroTwelve) {
    pack.write("Levels/012", R"({"level": [{"row": ["o"]}]})");
    EXPECT_EQ(faultOf(12).reason, "no such level file");
}

// One damaged level file and the place its fault must name. Row and column count from 0 and are
// empty when the fault does not belong to a row or a cell.
struct FaultCase {
    const char* name;
    const char* text;
    std::optional<int> row;
    std::optional<int> column;
    const char* reasonFragment;
};

// LevelLoading already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelFaults : public LevelLoading, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LevelFaults, NameTheResourceThePlaceAndTheReason) {
    const FaultCase& c = GetParam();
    pack.write("Levels/3", c.text);
    const engine::ContentError error = faultOf(3);
    EXPECT_EQ(error.resource, "Levels/3");
    // Comparing optionals also checks absence: a fault that names a row where the table has none
    // fails as much as a wrong row does.
    EXPECT_EQ(error.row, c.row);
    EXPECT_EQ(error.column, c.column);
    // Only a fragment is searched for, so the rest of the message may be reworded without touching
    // the table.
    EXPECT_NE(error.describe().find(c.reasonFragment), std::string::npos) << error.describe();
}

// The place gets as exact as the fault allows. A row that is the number 7 has a row but no column,
// while the number 5 among the cells has both. For the row that is too long, row 0 sets the limit
// of 2 cells and row 1 has 3, so the column is 2, the first cell beyond the limit. A level without
// rows is reported like one whose row 0 is empty.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFaults,
    ::testing::Values(
        FaultCase{"NotJson", "{\"level\": [", std::nullopt, std::nullopt, "not valid JSON at line 1"},
        FaultCase{"NotAnObject", "[1, 2]", std::nullopt, std::nullopt, "must be an object"},
        FaultCase{"NoLevelKey", R"({"width": 3})", std::nullopt, std::nullopt, "\"level\" is missing"},
        FaultCase{"LevelNotArray", R"({"level": "o o"})", std::nullopt, std::nullopt, "\"level\" has the wrong type (a text)"},
        FaultCase{"RowNotObject", R"({"level": [{"row": ["o"]}, 7]})", 1, std::nullopt, "must be an object"},
        FaultCase{"CellNotText", R"({"level": [{"row": ["o", 5]}]})", 0, 1, "a cell code must be a text, not a number"},
        FaultCase{"RotationWrongType", R"({"level": [{"row": ["o"]}], "rotationY": "left"})", std::nullopt,
                  std::nullopt, "\"rotationY\" has the wrong type (a text)"},
        FaultCase{"PositionWrongType", R"({"level": [{"row": ["o"]}], "position": {"x": true}})", std::nullopt,
                  std::nullopt, "\"position.x\" has the wrong type"},
        FaultCase{"EmptyRowZero", R"({"level": [{"row": []}, {"row": ["o"]}]})", 0, std::nullopt, "row 0 has no cells"},
        FaultCase{"NoRows", R"({"level": []})", 0, std::nullopt, "row 0 has no cells"},
        FaultCase{"RowLongerThanRowZero", R"({"level": [{"row": ["o", "o"]}, {"row": ["o", "o", "f"]}]})", 1, 2,
                  "'f': row 1 has 3 cells, more than the 2 of row 0"}),
    [](const auto& row) { return std::string(row.param.name); });

// The trailing comma sits on the third line of the text, so the parser meets the unexpected
// bracket there.
TEST_F(LevelLoading, JsonSyntaxErrorsGiveTheLineAndColumn) {
    pack.write("Levels/4", "{\n  \"level\": [\n    {\"row\": [\"o\",]}\n  ]\n}");
    EXPECT_NE(faultOf(4).reason.find("line 3"), std::string::npos) << faultOf(4).reason;
}

// The content is one byte over the limit, 1048576 + 1, and consists of spaces, which is no valid
// JSON either. That the size is reported and not a syntax error shows that the size is checked
// first.
TEST_F(LevelLoading, AFileLargerThanALevelFileMayBeIsNotRead) {
    pack.write("Levels/2", std::string(data::LevelController::MAX_FILE_BYTES + 1, ' '));
    EXPECT_EQ(faultOf(2).describe(), "Levels/2: the file has 1048577 bytes; it may have at most 1048576");
}

// Builds a board with the greatest side in both directions, to show that the limit itself is still
// allowed.
TEST_F(LevelLoading, TheLargestBoardLoads) {
    std::string row = R"({"row": [)";
    for (int i = 0; i < data::LevelController::MAX_BOARD_SIDE; ++i) {
        // The separator goes before each cell but the first, since JSON allows no trailing comma.
        // The std::string is needed because two string literals cannot be joined with +.
        row += std::string(i == 0 ? "" : ", ") + "\"o\"";
    }
    row += "]}";
    std::string rows;
    for (int n = 0; n < data::LevelController::MAX_BOARD_SIDE; ++n) {
        rows += (n == 0 ? "" : ", ") + row;
    }
    pack.write("Levels/5", R"({"level": [)" + rows + "]}");
    const data::LevelDO level = controller.LoadLevelData(5);
    // The board is built from the constant but checked against a literal 128, so a change of the
    // limit has to be made here too.
    EXPECT_EQ(level.level.size(), 128u);
    EXPECT_EQ(level.level.back().row.size(), 128u);
}

// Adds language files and a record of the log to the level fixture.
struct LanguageFallback : LevelLoading {
    // The tutorial text is the one that differs between the files a test writes, so it tells which
    // file was used. It is pasted into the JSON unescaped and must hold no quote or backslash.
    void writeLanguage(const std::string& name, const std::string& tutorial) const {
        pack.write("Languages/" + name, R"({"introduction": ["", "two"], "tutorial": ")" + tutorial +
                                            R"(", "gameover": "over", "play": "p", "pause": "q"})");
    }
    std::vector<std::string> lines;
    void SetUp() override {
        // The line arrives as a string_view, so it is copied into a string of its own to stay
        // valid after the call.
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
};

TEST_F(LanguageFallback, UsesTheDevicesOwnFile) {
    writeLanguage("English", "english");
    writeLanguage("German", "deutsch");
    EXPECT_EQ(controller.LoadLanguageData("German").tutorial, "deutsch");
    EXPECT_EQ(controller.LoadLanguageData("German").introduction, (std::vector<std::string>{"", "two"}));
    EXPECT_TRUE(lines.empty());
}

// Neither language has a file. A missing translation is a normal case and logs nothing, unlike a
// damaged one.
TEST_F(LanguageFallback, FallsBackToEnglishSilentlyWhenTheFileIsMissing) {
    writeLanguage("English", "english");
    EXPECT_EQ(controller.LoadLanguageData("Turkish").tutorial, "english");
    EXPECT_EQ(controller.LoadLanguageData("Unknown").tutorial, "english");
    EXPECT_TRUE(lines.empty());
}

// The file is valid JSON with a number where a text belongs. The one line must name both the file
// and the key.
TEST_F(LanguageFallback, FallsBackToEnglishWithOneLineWhenTheFileIsDamaged) {
    writeLanguage("English", "english");
    pack.write("Languages/French", R"({"tutorial": 3})");
    EXPECT_EQ(controller.LoadLanguageData("French").tutorial, "english");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Languages/French"), std::string::npos);
    EXPECT_NE(lines[0].find("\"tutorial\""), std::string::npos);
}

// The size limit of level files holds for language files as well, but here it leads to the
// fallback instead of a thrown fault.
TEST_F(LanguageFallback, AFileTooLargeFallsBackToEnglishWithOneLine) {
    writeLanguage("English", "english");
    pack.write("Languages/German", std::string(data::LevelController::MAX_FILE_BYTES + 1, ' '));
    EXPECT_EQ(controller.LoadLanguageData("German").tutorial, "english");
    EXPECT_EQ(lines, std::vector<std::string>{
                         "Languages/German: the file has 1048577 bytes; it may have at most 1048576; using English"});
}

// German has no file and English cannot be parsed, so nothing is left to fall back on. The caller
// still gets a usable object with empty texts, and the one line names English, the file at fault.
TEST_F(LanguageFallback, ADamagedEnglishGivesEmptyTextsAndOneLine) {
    pack.write("Languages/English", "{ not json");
    const data::LanguageDO language = controller.LoadLanguageData("German");
    EXPECT_TRUE(language.tutorial.empty());
    EXPECT_TRUE(language.introduction.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Languages/English"), std::string::npos);
}

// The fallback works key by key: German supplies three keys and the other texts come from English.
// Neither file has "play" or "pause", and that is not logged either.
TEST_F(LanguageFallback, AKeyTheDevicesFileLeavesOutKeepsTheEnglishText) {
    pack.write("Languages/English", R"({"introduction": ["one"], "tutorial": "t", "gameover": "over",
        "credits": "Credits", "creditsMakers": "By us", "creditsBuiltWith": "Built with",
        "creditsLibraries": ["A - MIT licence", "B - zlib licence"], "creditsThanks": "Thanks"})");
    pack.write("Languages/German", R"({"gameover": "vorbei", "credits": "Mitwirkende",
        "creditsLibraries": ["A - MIT-Lizenz", "B - zlib-Lizenz"]})");
    const data::LanguageDO german = controller.LoadLanguageData("German");
    EXPECT_EQ(german.gameover, "vorbei");
    EXPECT_EQ(german.credits, "Mitwirkende");
    EXPECT_EQ(german.creditsLibraries, (std::vector<std::string>{"A - MIT-Lizenz", "B - zlib-Lizenz"}));
    EXPECT_EQ(german.creditsThanks, "Thanks");
    EXPECT_EQ(german.creditsMakers, "By us");
    EXPECT_EQ(german.introduction, std::vector<std::string>{"one"});
    EXPECT_EQ(german.tutorial, "t");
    const data::LanguageDO english = controller.LoadLanguageData("English");
    EXPECT_EQ(english.creditsBuiltWith, "Built with");
    EXPECT_EQ(english.creditsLibraries.size(), 2u);
    EXPECT_TRUE(lines.empty());
}

// The German file has no credits, so those texts would come from English. As English is unreadable
// they stay empty, while the German texts are kept.
TEST_F(LanguageFallback, ADamagedEnglishLeavesTheDevicesOwnTextsAndTheRestEmpty) {
    pack.write("Languages/English", "{ not json");
    writeLanguage("German", "deutsch");
    const data::LanguageDO german = controller.LoadLanguageData("German");
    EXPECT_EQ(german.tutorial, "deutsch");
    EXPECT_TRUE(german.creditsThanks.empty());
    EXPECT_TRUE(lines.empty()) << "the device's own file serves; English is not needed";
}

// English is the last resort, so its absence is logged, whereas a missing file of another language
// is passed over in silence.
TEST_F(LanguageFallback, AMissingEnglishGivesEmptyTextsAndOneLine) {
    std::filesystem::create_directories(pack.dir.path() / "Languages");
    const data::LanguageDO language = controller.LoadLanguageData("English");
    EXPECT_TRUE(language.gameover.empty());
    ASSERT_EQ(lines.size(), 1u);
}

}  // namespace

/*
 * Exercises the store of a player's own levels: which names it takes, what it writes, how it lists
 * damaged files and what it does when the disk refuses. The tests with a folder open
 * data::MyLevels through Store over a scratch directory, then compare the entries in memory, the
 * bytes on disk and the lines logged. A file that the store is meant to discover has to be planted
 * before open(). Opening again over the same folder plays the part of the game's next run. The
 * name cases need no folder, since nameFault is static.
 */
#include "data/my_levels.h"

#include "data/level_controller.h"
#include "data/level_file_text.h"
#include "engine/log.h"
#include "support/case_name.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A level of two rows by three cells. The argument replaces the last cell of row 0, so levels made
// with "f", "d" and "o" are unequal and a test can tell which one was stored. Those without "f"
// have no finish cube, and keep() takes them all the same.
data::LevelDO smallLevel(std::string finish = "f") {
    data::LevelDO level;
    level.levelNumber = 1;
    level.level = {{{"p", "o", finish}}, {{"e", "d", "o"}}};
    level.width = 3;
    level.height = 2;
    return level;
}

// Binary mode keeps line ends as they are, so the comparison is byte for byte. A file that cannot
// be opened gives an empty string rather than an error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders above the file first, since a stream does not. The stream is closed at the
// end of the statement, so the content can be read straight afterwards.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A store over a scratch data folder, with the lines its log gets.
struct Store {
    // The sink captures this, so a Store must stay where it was built: a copy would go on filling
    // the lines of the first one.
    explicit Store(const test::TempDir& dir) : folder(dir.path() / "levels") {
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // MyLevels gets the data folder and looks for "levels" inside it by itself, hence the parent
    // path. Each call builds a new store that reads the folder afresh.
    data::MyLevels open() { return data::MyLevels(folder.parent_path(), log); }

    std::filesystem::path folder;
    engine::Log log;
    std::vector<std::string> lines;
};

// Keeps the order of entries(), so the tests that use it check the listing order too.
std::vector<std::string> names(const data::MyLevels& levels) {
    std::vector<std::string> found;
    for (const auto& entry : levels.entries()) {
        found.push_back(entry.name);
    }
    return found;
}

TEST(MyLevels, AKeptLevelIsALevelFileThatTheNextRunReadsBack) {
    const test::TempDir dir;
    Store store(dir);
    {
        data::MyLevels levels = store.open();
        EXPECT_EQ(levels.keep("Stairs", smallLevel()), std::nullopt);
        // A name beyond ASCII must survive the trip through a file name and back, which the
        // reopened store below shows.
        EXPECT_EQ(levels.keep("Árvíztűrő", smallLevel("d")), std::nullopt);
        EXPECT_EQ(levels.keep("Stairs", smallLevel("o")), std::nullopt) << "keeping again replaces";
    }
    EXPECT_EQ(fileText(store.folder / "Stairs.json"), data::levelFileText(smallLevel("o")));
    EXPECT_EQ(data::LevelController::levelFromText("x", fileText(store.folder / "Stairs.json")), smallLevel("o"));
    // Writing goes by way of a .tmp file beside the real one; after a successful keep() none may
    // be left over.
    EXPECT_FALSE(std::filesystem::exists(store.folder / "Stairs.json.tmp"));
    const data::MyLevels again = store.open();
    // This matches byte order in UTF-8, not the order of an alphabet: "S" is 0x53 and "Á" begins
    // with 0xC3.
    EXPECT_EQ(names(again), (std::vector<std::string>{"Stairs", "Árvíztűrő"}));
    ASSERT_NE(again.find("Stairs"), nullptr);
    EXPECT_EQ(again.find("Stairs")->level, smallLevel("o"));
    EXPECT_TRUE(store.lines.empty());
}

// The text is normally the content of the file, but "(folder)" and "(link)" are marks that make
// the test create a folder or a symbolic link instead.
struct DamagedFile {
    const char* about;
    const char* fileName;
    std::string text;
    const char* fault;
};

class MyLevelsDamaged : public testing::TestWithParam<DamagedFile> {};

TEST_P(MyLevelsDamaged, IsListedWithItsFaultBesideTheSoundOnes) {
    const test::TempDir dir;
    Store store(dir);
    // The sound neighbour proves that one bad file does not spoil the rest of the listing.
    writeFile(store.folder / "A sound one.json", data::levelFileText(smallLevel()));
    const DamagedFile& row = GetParam();
    if (row.text == "(folder)") {
        std::filesystem::create_directories(store.folder / row.fileName);
    } else if (row.text == "(link)") {
        // The link leads to a sound level, so the refusal can come only from its being a link and
        // not from what it holds.
        std::filesystem::create_symlink(store.folder / "A sound one.json", store.folder / row.fileName);
    } else {
        writeFile(store.folder / row.fileName, row.text);
    }
    const data::MyLevels levels = store.open();
    ASSERT_EQ(levels.entries().size(), 2u);
    // Cuts the five characters of ".json": "cut.json" is looked up as "cut". Every file name in
    // the table must therefore end that way.
    const std::string name = std::string(row.fileName).substr(0, std::string(row.fileName).size() - 5);
    const data::MyLevels::Entry* damaged = levels.find(name);
    ASSERT_NE(damaged, nullptr);
    // A damaged entry carries a fault and no level, so a caller has to check the level before
    // using it.
    EXPECT_FALSE(damaged->level);
    EXPECT_EQ(damaged->fault, row.fault);
    // Exactly one line is logged, for the damaged file, with the same words as the entry's fault.
    EXPECT_EQ(store.lines, (std::vector<std::string>{"levels: " + std::string(row.fault)}));
    ASSERT_NE(levels.find("A sound one"), nullptr);
    EXPECT_EQ(levels.find("A sound one")->level, smallLevel());
}

// In "cut short" the text has 30 characters, so column 31 is the place just past its end, where
// the parser still wanted a bracket. The file "a:b.json" can be made only where the file system
// allows a colon.
INSTANTIATE_TEST_SUITE_P(
    Files, MyLevelsDamaged,
    testing::Values(
        DamagedFile{"cut short", "cut.json", R"({"level": [{"row": ["p", "f"]})",
                    "levels/cut.json: not valid JSON at line 1, column 31: syntax error while parsing array - unexpected end of input; expected ']'"},
        DamagedFile{"not an object", "list.json", "[1, 2]", "levels/list.json: a level file must be an object, not an array"},
        DamagedFile{"a row longer than row 0", "wide.json", R"({"level": [{"row": ["p"]}, {"row": ["o", "f"]}]})",
                    "levels/wide.json: row 1, column 1: 'f': row 1 has 2 cells, more than the 1 of row 0"},
        DamagedFile{"a folder in a file's place", "folder.json", "(folder)", "levels/folder.json: not a file"},
        DamagedFile{"a link in a file's place", "link.json", "(link)", "levels/link.json: not a file"},
        DamagedFile{"a name no level may have", "a:b.json", data::levelFileText(smallLevel()),
                    "levels/a:b.json: not a name a level may have: \"a:b\" holds \":\", which a level's name may not"}),
    [](const auto& one) { return test::caseName(one.param.about); });

struct NameCase {
    const char* about;
    std::string name;
    const char* fault;  // "" for a good name
};

class MyLevelsName : public testing::TestWithParam<NameCase> {};

TEST_P(MyLevelsName, StaysInsideTheFolder) {
    // No fault comes back as nullopt, which is turned into "" to match the table's mark for a good
    // name.
    const auto fault = data::MyLevels::nameFault(GetParam().name);
    EXPECT_EQ(fault.value_or(""), GetParam().fault);
}

// The NUL case gives its length, 3, because a string built from the bare literal would stop after
// "a". The limit counts bytes, not letters: 65 is the first length refused, and a name in a script
// of several bytes a letter gets there sooner. Unprintable characters are expected in escaped
// form.
INSTANTIATE_TEST_SUITE_P(
    Names, MyLevelsName,
    testing::Values(NameCase{"plain", "Stairs 2", ""}, NameCase{"letters of any script", "Лестница 階段", ""},
                    NameCase{"empty", "", "a level needs a name"},
                    NameCase{"a parent folder", "../prefs", "\"../prefs\" begins with a dot or a space or ends with a space"},
                    NameCase{"a path", "a/b", "\"a/b\" holds \"/\", which a level's name may not"},
                    NameCase{"a backslash path", "a\\b", "\"a\\\\b\" holds \"\\\\\", which a level's name may not"},
                    NameCase{"hidden", ".x", "\".x\" begins with a dot or a space or ends with a space"},
                    NameCase{"a line break", "a\nb", "\"a\\nb\" holds \"\\n\", which a level's name may not"},
                    NameCase{"a NUL", std::string("a\0b", 3), "\"a\\x00b\" holds \"\\x00\", which a level's name may not"},
                    NameCase{"broken UTF-8", "a\xff", "\"a\\xff\" is not UTF-8 text"},
                    NameCase{"too long", std::string(65, 'x'), "a level's name has at most 64 bytes, not 65"}),
    [](const auto& one) { return test::caseName(one.param.about); });

TEST(MyLevels, RenameDuplicateAndRemoveMoveTheFilesAndNeverOverwriteAnother) {
    const test::TempDir dir;
    Store store(dir);
    data::MyLevels levels = store.open();
    ASSERT_EQ(levels.keep("one", smallLevel()), std::nullopt);
    ASSERT_EQ(levels.keep("two", smallLevel("d")), std::nullopt);

    // Four refusals in a row: a taken target for rename and for duplicate, an unknown source and a
    // name outside the rules. The two file comparisons after them show that nothing was touched.
    EXPECT_EQ(levels.rename("one", "two"), "there is a level named \"two\" already");
    EXPECT_EQ(levels.duplicate("two", "one"), "there is a level named \"one\" already");
    EXPECT_EQ(levels.rename("three", "four"), "there is no level named \"three\"");
    EXPECT_EQ(levels.rename("one", "../one"), "\"../one\" begins with a dot or a space or ends with a space");
    EXPECT_EQ(fileText(store.folder / "one.json"), data::levelFileText(smallLevel()));
    EXPECT_EQ(fileText(store.folder / "two.json"), data::levelFileText(smallLevel("d")));

    EXPECT_EQ(levels.rename("one", "first"), std::nullopt);
    EXPECT_EQ(levels.duplicate("two", "second"), std::nullopt);
    EXPECT_EQ(levels.remove("two"), std::nullopt);
    EXPECT_EQ(names(levels), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(std::filesystem::exists(store.folder / "one.json"));
    EXPECT_FALSE(std::filesystem::exists(store.folder / "two.json"));
    EXPECT_EQ(names(store.open()), (std::vector<std::string>{"first", "second"}));
    // The reopened store is a temporary, so the pointer from find() may be used only within this
    // statement.
    EXPECT_EQ(store.open().find("second")->level, smallLevel("d"));
}

TEST(MyLevels, ADamagedFileCanBeRemovedButNotDuplicated) {
    const test::TempDir dir;
    Store store(dir);
    writeFile(store.folder / "broken.json", "{");
    data::MyLevels levels = store.open();
    // Copying needs a level that could be read, so the answer repeats the entry's fault; column 2
    // is just past the single "{". Removing needs no more than the file.
    EXPECT_EQ(levels.duplicate("broken", "copy"),
              "\"broken\" is damaged: levels/broken.json: not valid JSON at line 1, column 2: syntax error while parsing object key - "
              "unexpected end of input; expected string literal");
    EXPECT_EQ(levels.remove("broken"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(store.folder / "broken.json"));
}

TEST(MyLevels, ADiskThatRefusesKeepsTheLevelInMemoryAndSaysSoOnce) {
    const test::TempDir dir;
    Store store(dir);
    // With a plain file under the name "levels", the folder cannot be created and every write into
    // it must fail.
    writeFile(dir.path() / "levels", "a file where the folder belongs");
    data::MyLevels levels = store.open();
    // A refusing disk is not an error of keep(): it still returns nullopt. The refusal shows in
    // the entry's refused mark and in diskRefused().
    EXPECT_EQ(levels.keep("one", smallLevel()), std::nullopt);
    EXPECT_EQ(levels.keep("two", smallLevel("d")), std::nullopt);
    ASSERT_EQ(names(levels), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(levels.find("one")->refused);
    EXPECT_EQ(levels.find("two")->level, smallLevel("d"));
    EXPECT_TRUE(levels.diskRefused());
    // Two levels were kept but just one line is logged, so a player with a bad disk does not get a
    // line for each level.
    ASSERT_EQ(store.lines.size(), 1u);
    EXPECT_TRUE(store.lines[0].starts_with("levels: cannot create ")) << store.lines[0];
    EXPECT_TRUE(store.lines[0].ends_with("; the level is kept until the game closes")) << store.lines[0];
    EXPECT_EQ(fileText(dir.path() / "levels"), "a file where the folder belongs");
}

TEST(MyLevels, AFailedWriteLeavesTheFileThatWasThereWhole) {
    const test::TempDir dir;
    Store store(dir);
    data::MyLevels levels = store.open();
    ASSERT_EQ(levels.keep("one", smallLevel()), std::nullopt);
    // Something in the temporary file's place that cannot be cleared away.
    writeFile(store.folder / "one.json.tmp" / "inside", "x");
    // The .tmp path is now a folder with a file in it, which can neither be opened for writing nor
    // removed by a plain remove. Because new content goes there first, the old one.json is not
    // opened at all and keeps its bytes.
    EXPECT_EQ(levels.keep("one", smallLevel("d")), std::nullopt);
    EXPECT_TRUE(levels.find("one")->refused);
    EXPECT_EQ(levels.find("one")->level, smallLevel("d")) << "the newer level stays in memory";
    EXPECT_EQ(fileText(store.folder / "one.json"), data::levelFileText(smallLevel()));
    EXPECT_EQ(store.lines.size(), 1u);
}

TEST(MyLevels, WithoutADataFolderTheyLiveInMemory) {
    engine::Log log;
    data::MyLevels levels(std::nullopt, log);
    EXPECT_EQ(levels.keep("one", smallLevel()), std::nullopt);
    // With no folder given no disk was asked, so living in memory counts as normal and not as
    // refused.
    EXPECT_FALSE(levels.find("one")->refused);
    EXPECT_FALSE(levels.diskRefused());
}

}  // namespace

/*
 * Tests the store that keeps integer settings and progress in prefs.json, with a backup, a
 * temporary file and a lock file beside it. The cases build a folder in some state, open a store
 * on it, save, and often open a second store to see what really reached the disk. They cover
 * damaged, unreadable or obstructed files, single values that have to be dropped, and two stores
 * that save into one folder by turns. The fixture collects the log lines, because how often the
 * store speaks, and in which words, is tested along with the values it returns.
 */
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/case_name.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The sink is added before a test makes its store, so lines written while the file is being loaded
// are caught too.
struct PrefsStoreTest : ::testing::Test {
    test::TempDir dir;
    engine::Log log;
    std::vector<std::string> lines;

    void SetUp() override {
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::filesystem::path file(std::string_view name) const { return dir.path() / std::string(name); }
    void write(std::string_view name, const std::string& text) const { std::ofstream(file(name)) << text; }
    // A file that does not exist reads as an empty string, so a search for some text in it fails
    // rather than throwing.
    std::string read(std::string_view name) const {
        std::ifstream in(file(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Looks at the entry itself and does not follow links: a link to a regular file does not count
    // as a file here.
    bool isFile(std::string_view name) const { return std::filesystem::is_regular_file(std::filesystem::symlink_status(file(name))); }
};

TEST_F(PrefsStoreTest, EveryWriteReachesTheFileAtOnce) {
    engine::PrefsStore store(dir.path(), log);
    store.setInt("player.last.level", 3);
    store.setInt("MORVEK_SOUND", 0);
    // The first store is still alive at this point, so the values must have been written by setInt
    // itself and not by the destructor.
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt("player.last.level"), 3);
    // The default differs from the stored value on purpose: a stored 0 must come back as 0 and not
    // be taken for an absent key.
    EXPECT_EQ(reopened.getInt("MORVEK_SOUND", 1), 0);
    EXPECT_FALSE(reopened.hasKey("MORVEK_MUSIC"));
    EXPECT_EQ(reopened.getInt("MORVEK_MUSIC", 7), 7);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsStoreTest, TheFileIsOneJsonObjectOfIntegers) {
    engine::PrefsStore store(dir.path(), log);
    store.setInt("player.last.level", 2);
    EXPECT_NE(read("prefs.json").find("\"player.last.level\": 2"), std::string::npos) << read("prefs.json");
}

// The backup is one save behind: after saving 1 and then 2, prefs.json holds 2 and the backup
// holds 1.
TEST_F(PrefsStoreTest, ThePreviousFileIsKeptAsTheBackup) {
    engine::PrefsStore store(dir.path(), log);
    store.setInt("player.last.level", 1);
    store.setInt("player.last.level", 2);
    EXPECT_NE(read("prefs.json.bak").find("\"player.last.level\": 1"), std::string::npos);
}

TEST_F(PrefsStoreTest, AnInterruptedWriteLeavesTheOldValue) {
    {
        engine::PrefsStore store(dir.path(), log);
        store.setInt("player.last.level", 4);
        store.setInt("player.last.level", 5);
    }
    // What a crash in the middle of writing the next value leaves behind: a torn temporary file,
    // or a torn main file where the disk lost the rename.
    write("prefs.json.tmp", "{\"player.last.level\": 6");
    write("prefs.json", "{\"player.last.le");
    // After the two saves the backup holds 4 and the main file held 5. With the main file torn,
    // the store goes back to 4: the latest save is lost, but the progress before it is not. The
    // unfinished 6 in the temporary file must not be picked up.
    engine::PrefsStore recovered(dir.path(), log);
    EXPECT_EQ(recovered.getInt("player.last.level"), 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("restored from"), std::string::npos);
}

TEST_F(PrefsStoreTest, ARestoredBackupIsNotOverwrittenByTheDamagedFile) {
    write("prefs.json.bak", R"({"player.last.level": 8})");
    write("prefs.json", "garbage");
    {
        engine::PrefsStore recovered(dir.path(), log);
        // A save normally turns the current main file into the backup. Here that file is garbage,
        // and moving it there would destroy the one good copy, so after this save the backup must
        // still hold the 8.
        recovered.setInt("MORVEK_SOUND", 1);
    }
    engine::PrefsStore again(dir.path(), log);
    EXPECT_EQ(again.getInt("player.last.level"), 8);
    EXPECT_NE(read("prefs.json.bak").find("8"), std::string::npos);
}

TEST_F(PrefsStoreTest, BothDamagedStartsEmptyAndSaysSo) {
    // Valid JSON is not enough: the top level has to be an object, so an array counts as damage.
    // The backup lacks its closing brace and is unusable as well, yet the two together are
    // reported in a single line.
    write("prefs.json", "[1, 2]");
    write("prefs.json.bak", R"({"player.last.level": 3)");
    engine::PrefsStore store(dir.path(), log);
    EXPECT_FALSE(store.hasKey("player.last.level"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("starting with empty settings"), std::string::npos);
}

TEST_F(PrefsStoreTest, AMissingMainFileFallsBackToTheBackupQuietly) {
    write("prefs.json.bak", R"({"player.last.level": 2})");
    engine::PrefsStore store(dir.path(), log);
    EXPECT_EQ(store.getInt("player.last.level"), 2);
    EXPECT_TRUE(lines.empty()) << "a crash between the two renames is not damage";
}

TEST_F(PrefsStoreTest, AnUnwritableFolderKeepsValuesInMemoryWithOneLineNamingTheFile) {
    // A regular file stands where a parent folder is needed, so creating the folder below it
    // fails, even for root. The temporary file is the one named in the message, being the one the
    // save tries to create.
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "x";
    engine::PrefsStore store(blocked / "stepfall", log);
    store.setInt("player.last.level", 1);
    // The second save fails like the first but must add no second line, while the value in memory
    // still moves on to 2.
    store.setInt("player.last.level", 2);
    EXPECT_EQ(store.getInt("player.last.level"), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "prefs: cannot create " + (blocked / "stepfall" / "prefs.json.tmp").string() +
                            ": Not a directory; settings and progress are kept in memory until the game ends");
}

TEST_F(PrefsStoreTest, ADamagedFileWithoutABackupIsKeptAsideAndSaidSo) {
    write("prefs.json", "{\"player.last.le");
    engine::PrefsStore store(dir.path(), log);
    store.setInt("MORVEK_SOUND", 1);
    EXPECT_FALSE(store.hasKey("player.last.level"));
    ASSERT_EQ(lines.size(), 1u);
    // The torn text is 16 characters long, so the parser stops at column 17, just past its end,
    // where the closing quote should have been.
    EXPECT_EQ(lines[0], "prefs: " + file("prefs.json").string() +
                            " is damaged (not valid JSON at line 1, column 17: syntax error while parsing object key - "
                            "invalid string: missing closing quote; last read: '\"player.last.le'), set aside as " +
                            file("prefs.json.damaged").string() + "; there is no backup, so the game is starting with empty settings");
    EXPECT_EQ(read("prefs.json.damaged"), "{\"player.last.le") << "the damaged file stays for a person to look at";
}

TEST_F(PrefsStoreTest, AFileTooLargeIsDamage) {
    write("prefs.json", R"({"player.last.level": 3})");
    write("prefs.json.bak", std::string(engine::PrefsStore::MAX_FILE_BYTES + 1, ' '));
    // The rename replaces the small main file and leaves no backup behind, so there is nothing to
    // restore from. The file is one byte over the limit of 1048576, and the reported size is
    // therefore 1048577.
    std::filesystem::rename(file("prefs.json.bak"), file("prefs.json"));
    engine::PrefsStore store(dir.path(), log);
    EXPECT_FALSE(store.hasKey("player.last.level"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("1048577 bytes, more than a settings file may have"), std::string::npos) << lines[0];
}

// One value that is not a 32-bit whole number costs its own key and no other: the file is not
// damaged, and nothing is set aside.
struct WrongValue {
    // Serves as the test's name, through caseName, and as the text printed for a failing row.
    const char* about;
    // Raw JSON put into the file as it stands, so a text value has to bring its own quotes.
    const char* stored;
    // What "player.last.level" reads as; nothing when the key is dropped.
    std::optional<std::int32_t> level;
    // The beginning of the expected report, after the file's path. Empty when the value is
    // accepted and nothing may be logged.
    const char* line;
};

// What decides is the number's value, not how it is written: 30.0 and 3e1 are both 30. The range
// is checked as well, so 3000000000.0 is whole but lies above 2147483647 and is dropped, and
// -2147483649 is one below the smallest 32-bit number.
const std::vector<WrongValue> WRONG_VALUES = {
    {"a whole number with a zero fraction", "30.0", 30, ""},
    {"a negative zero fraction", "-4.0", -4, ""},
    {"an exponent", "3e1", 30, ""},
    {"the largest whole number as a fraction", "2147483647.0", 2147483647, ""},
    {"a fraction", "30.5", std::nullopt, "'player.last.level' holds '30.5', not a 32-bit whole number"},
    {"a text", R"("9")", std::nullopt, "'player.last.level' holds '\"9\"', not a 32-bit whole number"},
    {"true", "true", std::nullopt, "'player.last.level' holds 'true', not a 32-bit whole number"},
    {"null", "null", std::nullopt, "'player.last.level' holds 'null', not a 32-bit whole number"},
    {"an array", "[30]", std::nullopt, "'player.last.level' holds '[30]', not a 32-bit whole number"},
    {"an object", R"({"level": 30})", std::nullopt, "'player.last.level' holds"},
    {"beyond a 32-bit whole number", "3000000000", std::nullopt, "'player.last.level' holds '3000000000', not a 32-bit whole number"},
    {"a fraction beyond one", "3000000000.0", std::nullopt, "'player.last.level' holds '3000000000.0', not a 32-bit whole number"},
    {"below a 32-bit whole number", "-2147483649", std::nullopt, "'player.last.level' holds '-2147483649', not a 32-bit whole number"},
};

// GoogleTest finds this overload by the argument's type and prints the row's description instead
// of its raw bytes.
void PrintTo(const WrongValue& row, std::ostream* out) { *out << row.about; }

class PrefsWrongValue : public PrefsStoreTest, public ::testing::WithParamInterface<WrongValue> {};

TEST_P(PrefsWrongValue, CostsItsKeyAloneWithOneLineNamingIt) {
    const WrongValue& row = GetParam();
    // The value under test stands between two good keys, so the ones before and after it are both
    // shown to survive.
    const std::string text = std::string(R"({"MORVEK_SOUND": 0, "player.last.level": )") + row.stored + R"(, "level.3.best.steps": 12})";
    write("prefs.json", text);
    engine::PrefsStore store(dir.path(), log);
    EXPECT_EQ(store.hasKey("player.last.level"), row.level.has_value());
    if (row.level) {
        EXPECT_EQ(store.getInt("player.last.level"), *row.level);
    }
    EXPECT_EQ(store.getInt("MORVEK_SOUND", 1), 0);
    EXPECT_EQ(store.getInt("level.3.best.steps"), 12);
    EXPECT_EQ(read("prefs.json"), text) << "nothing is set aside or rewritten until the next save";
    const std::string expected = row.line;
    if (expected.empty()) {
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test for a prefix.
    EXPECT_EQ(lines[0].rfind("prefs: " + file("prefs.json").string() + ": " + expected, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("; that key is dropped and every other kept"), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Values, PrefsWrongValue, ::testing::ValuesIn(WRONG_VALUES),
                         [](const auto& row) { return test::caseName(row.param.about); });

// The file of a player whose level 30 became 1 when one value of it had another type.
TEST_F(PrefsStoreTest, AFileWithWrongTypedValuesKeepsItsProgress) {
    std::filesystem::copy_file(test::fixtures("prefs") / "wrong_types.json", file("prefs.json"));
    {
        engine::PrefsStore store(dir.path(), log);
        EXPECT_EQ(store.getInt("player.last.level"), 30);
        EXPECT_EQ(store.getInt("level.7.best.steps"), 21);
        EXPECT_FALSE(store.hasKey("MORVEK_SOUND"));
        EXPECT_FALSE(store.hasKey("MORVEK_MUSIC"));
        EXPECT_FALSE(store.hasKey("last.level.finished"));
        store.setInt("level.8.best.steps", 9);
    }
    EXPECT_EQ(lines.size(), 3u) << "one line for each dropped key";
    EXPECT_FALSE(std::filesystem::exists(file("prefs.json.damaged")));
    // Forgets the three reports of the first opening, so that the check at the end sees only what
    // the reopened store says.
    lines.clear();
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt("player.last.level"), 30);
    EXPECT_EQ(reopened.getInt("level.8.best.steps"), 9);
    EXPECT_TRUE(lines.empty()) << "the save wrote the kept keys alone: " << lines.front();
}

TEST_F(PrefsStoreTest, ADeclaredRangeDropsAStoredValueOutsideIt) {
    write("prefs.json", R"({"player.last.level": -1, "level.2.best.steps": 0, "level.3.best.steps": 6})");
    engine::PrefsStore store(dir.path(), log);
    store.declare({"player.last.level", engine::PrefsMerge::Highest, 0});
    store.declare({"level.*.best.steps", engine::PrefsMerge::Lowest, 1});
    // The same rule is declared twice on purpose: the value it drops must be reported once, as the
    // expected list below shows.
    store.declare({"level.*.best.steps", engine::PrefsMerge::Lowest, 1});
    // The limits are inclusive minimums: -1 lies below 0 and 0 lies below 1, so both keys go,
    // while 6 meets its minimum of 1 and stays. The star stands for the level number, so one
    // declaration covers levels 2 and 3.
    EXPECT_FALSE(store.hasKey("player.last.level"));
    EXPECT_FALSE(store.hasKey("level.2.best.steps"));
    EXPECT_EQ(store.getInt("level.3.best.steps"), 6);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "prefs: " + file("prefs.json").string() +
                             ": 'player.last.level' holds -1, below 0; that key is dropped and every other kept",
                         "prefs: " + file("prefs.json").string() +
                             ": 'level.2.best.steps' holds 0, below 1; that key is dropped and every other kept"}));
    // Without a folder the store lives in memory alone. The 0 was set by code before the rule was
    // declared, so it stays although it is below the minimum; a dropped key would have returned
    // the default 7.
    engine::PrefsStore memory(std::nullopt, log);
    memory.setInt("level.4.best.steps", 0);
    memory.declare({"level.*.best.steps", engine::PrefsMerge::Lowest, 1});
    EXPECT_EQ(memory.getInt("level.4.best.steps", 7), 0) << "a value the code set is the code's business";
}

TEST_F(PrefsStoreTest, ADamagedFileIsReportedEvenBeforeTheLogHasASink) {
    write("prefs.json", "garbage");
    write("prefs.json.bak", R"({"player.last.level": 4})");
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.dataDir = dir.path();
    config.language = "English";
    engine::Engine engine(std::move(config));
    // The engine has a log of its own, apart from the fixture's, and gets its sink only once it
    // has been built. A line about the damage logged before that must still reach the sink.
    engine.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(engine.prefs().getInt("player.last.level"), 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("restored from"), std::string::npos);
}

// Damage set aside earlier is never replaced: with the plain name taken, the new file gets the
// suffix .2 and both contents remain.
TEST_F(PrefsStoreTest, ANameAlreadyTakenGetsANumber) {
    write("prefs.json", "garbage");
    write("prefs.json.damaged", "older damage");
    engine::PrefsStore store(dir.path(), log);
    EXPECT_EQ(read("prefs.json.damaged"), "older damage");
    EXPECT_EQ(read("prefs.json.damaged.2"), "garbage");
}

// Something other than a file where the store keeps one of its three: every save must still work
// (the obstacle is set aside once, with one line), the value must read back, and nothing outside
// the folder may change.
struct Obstacle {
    const char* name;
    // Relative to the data folder: the main file, its backup or the temporary file.
    std::string_view path;
    enum class Kind { Folder, Pipe, LinkOut, LinkLoop } kind;
    // Set up before the store is made, or between its first and second save.
    bool whileRunning;
    // The line's beginning, after "prefs: " and the obstacle's path; empty for no line.
    const char* line;
};

void PrintTo(const Obstacle& row, std::ostream* out) { *out << row.name; }

class PrefsObstacles : public PrefsStoreTest, public ::testing::WithParamInterface<Obstacle> {
protected:
    // Clears the name first, since most of these cannot be created where a file already stands.
    // The folder is given a subfolder so that it is not empty; an empty one could simply be
    // removed or renamed over.
    void place(const Obstacle& o) const {
        const auto path = file(o.path);
        std::filesystem::remove(path);
        switch (o.kind) {
            case Obstacle::Kind::Folder: std::filesystem::create_directories(path / "inside"); break;
            // Opening a pipe for reading blocks until somebody writes to it, so a store that
            // opened it like a file would hang the test.
            case Obstacle::Kind::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
            case Obstacle::Kind::LinkOut: std::filesystem::create_symlink(outside.path() / "target", path); break;
            // The link names itself, so following it never arrives at a file.
            case Obstacle::Kind::LinkLoop: std::filesystem::create_symlink(path.filename(), path); break;
        }
    }
    test::TempDir outside;
};

TEST_P(PrefsObstacles, NeverStopSavingAndAreNamedOnce) {
    const Obstacle& o = GetParam();
    // Stands outside the data folder. A save that opened the link and wrote through it would
    // change this text.
    std::ofstream(outside.path() / "target") << "not yours";
    write("prefs.json", R"({"player.last.level": 3})");
    write("prefs.json.bak", R"({"player.last.level": 2})");
    if (!o.whileRunning) {
        place(o);
    }
    {
        engine::PrefsStore store(dir.path(), log);
        store.setInt("player.last.level", 4);
        if (o.whileRunning) {
            place(o);
        }
        // Two more saves follow the obstacle. The first has to get past it, and the second shows
        // that it was cleared for good and is not reported again.
        store.setInt("player.last.level", 5);
        store.setInt("player.last.level", 6);
    }
    // A log without a sink, so that opening the store once more cannot add to the lines counted
    // below.
    engine::Log quiet;
    EXPECT_EQ(engine::PrefsStore(dir.path(), quiet).getInt("player.last.level"), 6);
    // Since isFile does not follow links, this also fails if a link at the temporary name was
    // itself moved into place as prefs.json.
    EXPECT_TRUE(isFile("prefs.json"));
    std::ifstream target(outside.path() / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not yours") << "a save went through a link";
    const std::string expected = o.line;
    if (expected.empty()) {
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("prefs: " + file(o.path).string() + expected, 0), 0u) << lines[0];
    // Only the beginning of the new name is compared, so a number after .damaged would be accepted
    // too.
    EXPECT_NE(lines[0].find("set aside as " + file(o.path).string() + ".damaged"), std::string::npos) << lines[0];
}

// The wording depends on when the obstacle is met. A folder in the main file's place at start is
// found while loading and called damaged; one that appears later is found by a save and called a
// folder. A link at the temporary name is dealt with without a line.
INSTANTIATE_TEST_SUITE_P(
    Folder, PrefsObstacles,
    ::testing::Values(
        Obstacle{"FolderAsTheFile", "prefs.json", Obstacle::Kind::Folder, false, " is damaged (not a file)"},
        Obstacle{"FolderAsTheBackup", "prefs.json.bak", Obstacle::Kind::Folder, false, " is a folder, not a file"},
        Obstacle{"FolderAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::Folder, false, " is a folder, not a file"},
        Obstacle{"FolderAppearsAsTheBackup", "prefs.json.bak", Obstacle::Kind::Folder, true, " is a folder, not a file"},
        Obstacle{"FolderAppearsAsTheFile", "prefs.json", Obstacle::Kind::Folder, true, " is a folder, not a file"},
        Obstacle{"PipeAsTheFile", "prefs.json", Obstacle::Kind::Pipe, false, " is damaged (not a file)"},
        Obstacle{"LinkLoopAsTheFile", "prefs.json", Obstacle::Kind::LinkLoop, false,
                 " is damaged (a link that leads to nothing readable)"},
        Obstacle{"LinkAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::LinkOut, false, ""},
        Obstacle{"LinkAppearsAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::LinkOut, true, ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// Two games on one data folder, each of which read it before the other saved: whichever saves
// last, what the other stored is merged in by the key's rule, not written over.
struct MergeCase {
    const char* about;
    engine::PrefsMerge merge;
    // The key's value before both games start; nothing: absent.
    std::optional<std::int32_t> before;
    // What the game that saves first, then the one that saves second, sets it to; nothing: that
    // game saves another key of its own instead.
    std::optional<std::int32_t> first;
    std::optional<std::int32_t> second;
    // The value expected on disk and in the second game once both have saved.
    std::int32_t kept;
};

// In the first row both games start from 2; the first stores 5 and the second, still unaware of
// it, stores 3. Highest keeps 5, where plain overwriting would leave 3. Lowest works the other way
// round, so 7 and then 9 leave 7. Newer takes the last value set, but a game that did not set the
// key must not bring back the old value it read.
const std::vector<MergeCase> MERGE_CASES = {
    {"the higher level saved first", engine::PrefsMerge::Highest, 2, 5, 3, 5},
    {"the higher level saved last", engine::PrefsMerge::Highest, 2, 3, 5, 5},
    {"a level reached by the first game alone", engine::PrefsMerge::Highest, 2, 5, std::nullopt, 5},
    {"a level reached by the second game alone", engine::PrefsMerge::Highest, std::nullopt, std::nullopt, 4, 4},
    {"the fewer steps saved first", engine::PrefsMerge::Lowest, std::nullopt, 7, 9, 7},
    {"the fewer steps saved last", engine::PrefsMerge::Lowest, 12, 9, 7, 7},
    {"a best won by the first game alone", engine::PrefsMerge::Lowest, 12, 8, std::nullopt, 8},
    {"a setting set by both takes the later", engine::PrefsMerge::Newer, 1, 0, 1, 1},
    {"a setting set by the first game alone", engine::PrefsMerge::Newer, 1, 0, std::nullopt, 0},
    {"a setting set by the second game alone", engine::PrefsMerge::Newer, 1, std::nullopt, 0, 0},
};

void PrintTo(const MergeCase& row, std::ostream* out) { *out << row.about; }

class PrefsMergeTest : public PrefsStoreTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PrefsMergeTest, KeepsWhatTheOtherGameStored) {
    const MergeCase& row = GetParam();
    constexpr std::string_view KEY = "the.key";
    if (row.before) {
        write("prefs.json", "{\"the.key\": " + std::to_string(*row.before) + "}");
    }
    // Both stores read the folder before either saves, so the second one's picture is out of date
    // by the time it writes.
    engine::PrefsStore first(dir.path(), log);
    engine::PrefsStore second(dir.path(), log);
    for (engine::PrefsStore* game : {&first, &second}) {
        game->declare({std::string(KEY), row.merge});
    }
    // A game without a value for the shared key still saves, under a key of its own. That save is
    // the interesting one, as it could carry along the old shared value the game has in memory.
    first.setInt(row.first ? KEY : "first.own", row.first.value_or(1));
    second.setInt(row.second ? KEY : "second.own", row.second.value_or(1));
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt(KEY), row.kept);
    EXPECT_EQ(second.getInt(KEY), row.kept) << "the game that saved last plays on with the merged value";
    EXPECT_EQ(reopened.hasKey("first.own"), !row.first) << "a key of the first game's own is kept";
    EXPECT_EQ(reopened.hasKey("second.own"), !row.second);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(Rules, PrefsMergeTest, ::testing::ValuesIn(MERGE_CASES),
                         [](const auto& row) { return test::caseName(row.param.about); });

TEST_F(PrefsStoreTest, ASettingSavedLongAgoDoesNotPutBackTheOtherGamesNewerOne) {
    engine::PrefsStore first(dir.path(), log);
    engine::PrefsStore second(dir.path(), log);
    first.setInt("MORVEK_SOUND", 0);
    second.setInt("MORVEK_SOUND", 1);
    // This saves another key while the first store still remembers the 0 it set earlier. That 0
    // was already saved once, so it no longer counts as a change and the second store's 1 must
    // win. The save also brings the 1 into the first store's memory.
    first.setInt("player.last.level", 2);
    EXPECT_EQ(engine::PrefsStore(dir.path(), log).getInt("MORVEK_SOUND"), 1)
        << "the first game set its switch before the second did, and has not set it since";
    EXPECT_EQ(first.getInt("MORVEK_SOUND"), 1);
}

// Where no lock can be had (here a folder stands in the lock file's place; the browser's file
// system has none), each save still reads and merges what the other game stored.
TEST_F(PrefsStoreTest, WithoutALockTheSavesStillMerge) {
    std::filesystem::create_directories(file("prefs.json.lock"));
    engine::PrefsStore first(dir.path(), log);
    engine::PrefsStore second(dir.path(), log);
    first.declare({"player.last.level", engine::PrefsMerge::Highest});
    second.declare({"player.last.level", engine::PrefsMerge::Highest});
    // The saves follow one another, so this shows that merging does not depend on the lock; it
    // does not test saves that overlap. The 5 survives the later 1 because the key is declared
    // Highest.
    first.setInt("player.last.level", 5);
    second.setInt("player.last.level", 1);
    second.setInt("level.1.best.steps", 4);
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt("player.last.level"), 5);
    EXPECT_EQ(reopened.getInt("level.1.best.steps"), 4);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// Root reads any file whatever its mode, so the case drops to an ordinary user where it runs as
// root, in a process of its own, and sends back what the store said and held.
std::string runAsOrdinaryUser(const std::function<std::string()>& body) {
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t NOBODY = 65534;
        std::string report = "cannot become an ordinary user";
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group. A test that does not run as root goes straight to the body.
        if (::geteuid() != 0 || (::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0)) {
            report = body();
        }
        const ssize_t written = ::write(pipeEnds[1], report.data(), report.size());
        // Straight out: the leak checker cannot stop the threads of a process that changed user.
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    std::array<char, 4096> buffer{};
    // The read returns 0 only when no write end is open any more, which is why the parent closes
    // its own copy first; otherwise this loop would wait for ever.
    for (ssize_t n = 0; (n = ::read(pipeEnds[0], buffer.data(), buffer.size())) != 0;) {
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        report.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    // The child is waited for only after its output has been read: one that was blocked on a full
    // pipe would never exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : "the case's process failed: " + report;
}

TEST_F(PrefsStoreTest, AFileThatCannotBeReadIsNoDamageAndIsNeverWrittenOver) {
    const std::string stored = R"({"player.last.level": 30})";
    write("prefs.json", stored);
    write("prefs.json.bak", R"({"player.last.level": 29})");
    std::filesystem::permissions(file("prefs.json"), std::filesystem::perms::none);
    // The ordinary user gets full rights on the folder, so it could rename or replace the file
    // without being able to read it. That the file stays as it was is then the store's doing and
    // not a refusal by the system.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    const std::string report = runAsOrdinaryUser([this] {
        // Without this check the case could pass for the wrong reason where the file's mode is not
        // enforced.
        if (std::ifstream(file("prefs.json")).is_open()) {
            return std::string("the file can be read");
        }
        engine::PrefsStore store(dir.path(), log);
        const std::int32_t atStart = store.getInt("player.last.level");
        store.setInt("player.last.level", 31);
        store.setInt("MORVEK_SOUND", 0);
        // The two numbers are 29, taken from the backup at the start, and 31, set afterwards and
        // held in memory.
        std::string said = std::to_string(atStart) + " " + std::to_string(store.getInt("player.last.level"));
        for (const std::string& line : lines) {
            said += "\n" + line;
        }
        return said;
    });
    // Two saves were attempted, yet a single line is expected. The lower number from the backup
    // must not reach the disk either, as the main file still holds 30.
    EXPECT_EQ(report, "29 31\nprefs: " + file("prefs.json").string() + " cannot be read (" + std::strerror(EACCES) +
                          "); the game plays on with its progress in memory and writes nothing over it");
    // The parent may be an ordinary user itself and needs the right to read back before it can
    // compare the contents.
    std::filesystem::permissions(file("prefs.json"), std::filesystem::perms::owner_read);
    EXPECT_EQ(read("prefs.json"), stored);
    // The backup must not have been rotated or rewritten, and the checks below make sure that the
    // refused saves left neither a set-aside copy nor a temporary file.
    EXPECT_NE(read("prefs.json.bak").find("29"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file("prefs.json.damaged")));
    EXPECT_FALSE(std::filesystem::exists(file("prefs.json.tmp")));
}

}  // namespace

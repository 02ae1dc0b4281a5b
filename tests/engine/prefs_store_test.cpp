/*
 * Checks that whole-number settings survive restarts, crashes and damaged files. The store saves
 * to prefs.json by way of a temporary file and keeps the previous version as a backup; on opening
 * it falls back from the main file to the backup and then to empty settings. The tests put files
 * or obstacles in a temporary folder, open a store there, and look at the values, the files and
 * the log lines. A second store on the same folder shows what really reached the disk.
 */
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace {

struct PrefsStoreTest : ::testing::Test {
    test::TempDir dir;
    engine::Log log;
    std::vector<std::string> lines;

    void SetUp() override {
        // Added before a store exists, so that what a store logs while opening lands in lines.
        // Tests count these lines, so an unexpected one fails them.
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::filesystem::path file(std::string_view name) const { return dir.path() / std::string(name); }
    // Replaces what the file held. The unnamed stream closes at the end of the statement, so the
    // text is complete on disk when a store opens it.
    void write(std::string_view name, const std::string& text) const { std::ofstream(file(name)) << text; }
    std::string read(std::string_view name) const {
        std::ifstream in(file(name));
        // Reads the bytes as they are, spaces and line breaks included. A file that cannot be
        // opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // symlink_status does not follow links, so a link to a regular file does not count as a file.
    bool isFile(std::string_view name) const { return std::filesystem::is_regular_file(std::filesystem::symlink_status(file(name))); }
};

TEST_F(PrefsStoreTest, EveryWriteReachesTheFileAtOnce) {
    engine::PrefsStore store(dir.path(), log);
    store.setInt("player.last.level", 3);
    store.setInt("MORVEK_SOUND", 0);
    // Opened while the first store is still alive, so the values must have been written by
    // setInt() and not by a destructor.
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt("player.last.level"), 3);
    // The fallback of 1 differs from the stored 0, which shows that a zero counts as a set value.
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
        // The second save makes the value 4 the backup and 5 the main file. With the main file
        // torn below, 4 is the newest value in a whole file, since the 6 was never finished.
        store.setInt("player.last.level", 5);
    }
    // What a crash in the middle of writing the next value leaves behind: a torn temporary file,
    // or a torn main file where the disk lost the rename.
    write("prefs.json.tmp", "{\"player.last.level\": 6");
    write("prefs.json", "{\"player.last.le");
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
        // This save must not turn the garbage into the backup, which would destroy the only good
        // copy of the 8.
        recovered.setInt("MORVEK_SOUND", 1);
    }
    engine::PrefsStore again(dir.path(), log);
    EXPECT_EQ(again.getInt("player.last.level"), 8);
    EXPECT_NE(read("prefs.json.bak").find("8"), std::string::npos);
}

TEST_F(PrefsStoreTest, BothDamagedStartsEmptyAndSaysSo) {
    // Both files are valid JSON, but one is not an object and the other holds a text where a
    // number belongs, so both count as damaged. A single line covers the two.
    write("prefs.json", "[1, 2]");
    write("prefs.json.bak", R"({"player.last.level": "three"})");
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
    // A plain file where a parent folder is needed makes creation fail for any user, while
    // permission bits would not stop root.
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "x";
    engine::PrefsStore store(blocked / "stepfall", log);
    store.setInt("player.last.level", 1);
    // The second save fails as well but adds no line, and the newest value is still the one read
    // back.
    store.setInt("player.last.level", 2);
    EXPECT_EQ(store.getInt("player.last.level"), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "prefs: cannot create " + (blocked / "stepfall" / "prefs.json.tmp").string() +
                            ": Not a directory; settings and progress are kept in memory until the game ends");
}

TEST_F(PrefsStoreTest, ADamagedFileWithoutABackupIsKeptAsideAndSaidSo) {
    // The text is 16 characters long, so the parser meets the end of the input at column 17. The
    // reason quoted below is the parser's own wording and changes with it.
    write("prefs.json", "{\"player.last.le");
    engine::PrefsStore store(dir.path(), log);
    store.setInt("MORVEK_SOUND", 1);
    EXPECT_FALSE(store.hasKey("player.last.level"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "prefs: " + file("prefs.json").string() +
                            " is damaged (not valid JSON at line 1, column 17: syntax error while parsing object key - "
                            "invalid string: missing closing quote; last read: '\"player.last.le'), set aside as " +
                            file("prefs.json.damaged").string() + "; there is no backup, so the game is starting with empty settings");
    EXPECT_EQ(read("prefs.json.damaged"), "{\"player.last.le") << "the damaged file stays for a person to look at";
}

TEST_F(PrefsStoreTest, ValuesBeyondAnIntOrAFileTooLargeAreDamage) {
    // The largest 32-bit value is 2147483647, so this number is refused rather than cut down.
    write("prefs.json", R"({"player.last.level": 3000000000})");
    // One byte over the limit: 1048576 + 1 = 1048577, the size named in the message. The single
    // line has to give the reasons for both files.
    write("prefs.json.bak", std::string(engine::PrefsStore::MAX_FILE_BYTES + 1, ' '));
    engine::PrefsStore store(dir.path(), log);
    EXPECT_FALSE(store.hasKey("player.last.level"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'player.last.level' holds '3000000000', not a 32-bit whole number"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("1048577 bytes, more than a settings file may have"), std::string::npos) << lines[0];
}

TEST_F(PrefsStoreTest, ADamagedFileIsReportedEvenBeforeTheLogHasASink) {
    write("prefs.json", "garbage");
    write("prefs.json.bak", R"({"player.last.level": 4})");
    engine::EngineConfig config;
    config.contentRoot = STEPFALL_CONTENT_DIR;
    config.dataDir = dir.path();
    config.language = "English";
    // The store opens inside the engine's constructor, before a sink can be added, so the log has
    // to hold its line for the sink below.
    engine::Engine engine(std::move(config));
    engine.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(engine.prefs().getInt("player.last.level"), 4);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("restored from"), std::string::npos);
}

TEST_F(PrefsStoreTest, ANameAlreadyTakenGetsANumber) {
    write("prefs.json", "garbage");
    write("prefs.json.damaged", "older damage");
    engine::PrefsStore store(dir.path(), log);
    EXPECT_EQ(read("prefs.json.damaged"), "older damage");
    // The older file keeps its name and the new one gets the next free number, so neither is lost.
    EXPECT_EQ(read("prefs.json.damaged.2"), "garbage");
}

// Something other than a file where the store keeps one of its three: every save must still work
// (the obstacle is set aside once, with one line), the value must read back, and nothing outside
// the folder may change.
struct Obstacle {
    const char* name;
    std::string_view path;
    enum class Kind { Folder, Pipe, LinkOut } kind;
    // Set up before the store is made, or between its first and second save.
    bool whileRunning;
    // The line's beginning, after "prefs: " and the obstacle's path; empty for no line.
    const char* line;
};

// GoogleTest finds this by the argument's type and prints the name; otherwise it would dump the
// row's bytes.
void PrintTo(const Obstacle& row, std::ostream* out) { *out << row.name; }

class PrefsObstacles : public PrefsStoreTest, public ::testing::WithParamInterface<Obstacle> {
protected:
    void place(const Obstacle& o) const {
        const auto path = file(o.path);
        // Clears the name first, because a pipe or a link cannot be made where something already
        // exists.
        std::filesystem::remove(path);
        switch (o.kind) {
            // The folder is not empty, so a plain remove cannot clear it away.
            case Obstacle::Kind::Folder: std::filesystem::create_directories(path / "inside"); break;
            // Opening a pipe for reading waits for a writer, so a store that did not check the
            // kind of file would hang here. A failed ASSERT leaves only place(), not the test that
            // called it.
            case Obstacle::Kind::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
            case Obstacle::Kind::LinkOut: std::filesystem::create_symlink(outside.path() / "target", path); break;
        }
    }
    test::TempDir outside;
};

TEST_P(PrefsObstacles, NeverStopSavingAndAreNamedOnce) {
    const Obstacle& o = GetParam();
    // A known text outside the store's folder: if a save followed the link, it would change.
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
        // Two saves after the obstacle is in place: the first has to get past it, and the second
        // must work without logging it again.
        store.setInt("player.last.level", 5);
        store.setInt("player.last.level", 6);
    }
    // A log of its own, so that reopening the store cannot add to the lines counted below.
    engine::Log quiet;
    EXPECT_EQ(engine::PrefsStore(dir.path(), quiet).getInt("player.last.level"), 6);
    EXPECT_TRUE(isFile("prefs.json"));
    std::ifstream target(outside.path() / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "not yours") << "a save went through a link";
    const std::string expected = o.line;
    if (expected.empty()) {
        // The text after << is evaluated only if the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(lines.empty()) << lines.front();
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 finds a match only at the start, which makes this a prefix test.
    EXPECT_EQ(lines[0].rfind("prefs: " + file(o.path).string() + expected, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("set aside as " + file(o.path).string() + ".damaged"), std::string::npos) << lines[0];
}

// A folder in place of prefs.json is called damaged when the store meets it on opening, but a
// folder when it appears between saves. Links at the temporary name expect no line: saving goes on
// without following them.
INSTANTIATE_TEST_SUITE_P(
    Folder, PrefsObstacles,
    ::testing::Values(
        Obstacle{"FolderAsTheFile", "prefs.json", Obstacle::Kind::Folder, false, " is damaged (not a file)"},
        Obstacle{"FolderAsTheBackup", "prefs.json.bak", Obstacle::Kind::Folder, false, " is a folder, not a file"},
        Obstacle{"FolderAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::Folder, false, " is a folder, not a file"},
        Obstacle{"FolderAppearsAsTheBackup", "prefs.json.bak", Obstacle::Kind::Folder, true, " is a folder, not a file"},
        Obstacle{"FolderAppearsAsTheFile", "prefs.json", Obstacle::Kind::Folder, true, " is a folder, not a file"},
        Obstacle{"PipeAsTheFile", "prefs.json", Obstacle::Kind::Pipe, false, " is damaged (not a file)"},
        Obstacle{"LinkAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::LinkOut, false, ""},
        Obstacle{"LinkAppearsAsTheTemporary", "prefs.json.tmp", Obstacle::Kind::LinkOut, true, ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <fstream>


namespace {

struct PrefsStoreTest : ::testing::Test {
    test::TempDir dir;
    engine::Log log;
    std::vector<std::string> lines;

    void SetUp() override {
        log.addSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    std::filesystem::path file(std::string_view name) const { return dir.path() / std::string(name); }
    void write(std::string_view name, const std::string& text) const { std::ofstream(file(name)) << text; }
    std::string read(std::string_view name) const {
        std::ifstream in(file(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(PrefsStoreTest, EveryWriteReachesTheFileAtOnce) {
    engine::PrefsStore store(dir.path(), log);
    store.setInt("player.last.level", 3);
    store.setInt("MORVEK_SOUND", 0);
    engine::PrefsStore reopened(dir.path(), log);
    EXPECT_EQ(reopened.getInt("player.last.level"), 3);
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
        recovered.setInt("MORVEK_SOUND", 1);
    }
    engine::PrefsStore again(dir.path(), log);
    EXPECT_EQ(again.getInt("player.last.level"), 8);
    EXPECT_NE(read("prefs.json.bak").find("8"), std::string::npos);
}

TEST_F(PrefsStoreTest, BothDamagedStartsEmptyAndSaysSo) {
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

TEST_F(PrefsStoreTest, AnUnwritableFolderKeepsValuesInMemoryWithOneLine) {
    const auto blocked = dir.path() / "not-a-folder";
    std::ofstream(blocked) << "x";
    engine::PrefsStore store(blocked / "stepfall", log);
    store.setInt("player.last.level", 1);
    store.setInt("player.last.level", 2);
    EXPECT_EQ(store.getInt("player.last.level"), 2);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace

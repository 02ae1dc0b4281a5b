/*
 * Starts the game through the harness and checks what the start leaves behind: log lines, stored
 * progress, level count, texts and the screens that are on. Constructing the harness already runs
 * the start, so a test prepares its input first: a device language, a prefs file in a data
 * directory, or a pack with its own Levels folder. Expected texts are read from the shipped
 * language files, and countLines compares log entries in full, so a repeated line fails as well as
 * an absent one.
 */
#include "data/run_state.h"
#include "engine/json.h"
#include "game/game_script.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace {

std::string languageText(const std::string& language, const char* key) {
    std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / (language + ".json"));
    return engine::Json::parse(in).at(key).get<std::string>();
}

int countLines(const std::vector<std::string>& lines, const std::string& wanted) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), wanted));
}

TEST(GameStart, LogsTheLanguageLineOnceWhateverTheLanguage) {
    for (const char* language : {"English", "German", "Turkish", "Unknown"}) {
        test::GameHarness h({}, language);
        // Several frames give a line that is logged per frame the chance to repeat, which the
        // count of 1 would catch.
        h.frames(3);
        EXPECT_EQ(countLines(h.log(), "lang: German-Chinese-French-Italian-Russian-Spanish-Arabic"), 1) << language;
    }
}

TEST(GameStart, AFreshStoreReadsAndStoresProgressZeroAndShowsOnlyTheLobby) {
    test::GameHarness h;
    game::GameScript& game = h.game();
    EXPECT_EQ(game.levelSelect.lastLevel, 0);
    EXPECT_EQ(data::runState(h.engine()).selectedLevel, 0);
    EXPECT_EQ(game.levelSelect.numberOfLevels, h.engine().resources().count("Levels/"));
    // Read back from disk, since the zeros above could also be defaults that were held in memory
    // and not stored.
    std::ifstream prefs(h.dataDir() / "prefs.json");
    EXPECT_EQ(engine::Json::parse(prefs).at("player.last.level"), 0);
    EXPECT_TRUE(game.navigation.lobbyObject->activeSelf());
    EXPECT_FALSE(game.navigation.levelObject->activeSelf());
    EXPECT_FALSE(game.navigation.gamePanel->activeSelf());
    EXPECT_FALSE(game.navigation.gameOverObject->activeSelf());
}

// The language given to the harness and the language file whose texts are expected; they differ
// where the game falls back, as Dutch does to English.
struct TextsCase {
    const char* device;
    const char* file;
};

class DeviceTexts : public ::testing::TestWithParam<TextsCase> {};

TEST_P(DeviceTexts, TutorialAndGameOverComeFromTheDevicesLanguageFile) {
    test::GameHarness h({}, GetParam().device);
    EXPECT_EQ(h.game().tutorial.tutorialText->text, languageText(GetParam().file, "tutorial"));
    EXPECT_EQ(h.game().rules.gameOverText->text, languageText(GetParam().file, "gameover"));
}

// The device name becomes part of the test's name, so it must be unique among the rows and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, DeviceTexts,
                         ::testing::Values(TextsCase{"German", "German"}, TextsCase{"Arabic", "Arabic"},
                                           TextsCase{"Chinese", "Chinese"}, TextsCase{"Dutch", "English"},
                                           TextsCase{"Unknown", "English"}),
                         [](const auto& row) { return std::string(row.param.device); });

TEST(GameStart, AStoredProgressIsReadAtStart) {
    test::TempDir data;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness reads it.
    std::ofstream(data.path() / "prefs.json") << R"({"player.last.level": 2})";
    test::GameHarness h({}, "English", data.path());
    EXPECT_EQ(h.game().levelSelect.lastLevel, 2);
}

TEST(GameScreens, LobbyAndGameOverSwitchesShowTheirScreensAtOnce) {
    test::GameHarness h;
    game::GameScript& game = h.game();
    // No frame runs between a switch and its checks, so the call itself must change the screens.
    // The game panel stays on under the game over screen.
    game.goGameOverPanel();
    EXPECT_FALSE(game.navigation.lobbyObject->activeSelf());
    EXPECT_TRUE(game.navigation.gamePanel->activeSelf());
    EXPECT_TRUE(game.navigation.gameOverObject->activeSelf());
    game.goLobbyPanel();
    EXPECT_TRUE(game.navigation.lobbyObject->activeSelf());
    EXPECT_FALSE(game.navigation.gamePanel->activeSelf());
    EXPECT_FALSE(game.navigation.gameOverObject->activeSelf());
}

}  // namespace

namespace {

const char* const TWO_CELL_LEVEL =
    R"({"level": [{"row": ["p", "f"]}], "rotationY": 0, "position": {"x": 0, "y": 0, "z": 0}})";

// A stranger's pack: two sound levels and a link that loops where a third would be.
TEST(GameStart, ALinkLoopInTheLevelsIsOneLineAndTheOtherLevelsStillCount) {
    test::TempDir pack;
    const auto levels = pack.path() / "Levels";
    std::filesystem::create_directories(levels);
    for (const char* name : {"1.json", "2.json"}) {
        std::ofstream(levels / name) << TWO_CELL_LEVEL;
    }
    // A relative target resolves from the link's own folder, so this link names itself and
    // following it fails with ELOOP.
    std::filesystem::create_symlink("3.json", levels / "3.json");
    test::GameHarness h(pack.path());
    h.frames(2);
    EXPECT_EQ(h.game().levelSelect.numberOfLevels, 2);
    EXPECT_EQ(countLines(h.log(), "Levels/3.json: cannot tell what this entry is, so it is not counted (" +
                                      std::generic_category().message(ELOOP) + ")"),
              1);
}

TEST(GameStart, AnEmptyLevelsFolderIsSaid) {
    test::TempDir pack;
    std::filesystem::create_directories(pack.path() / "Levels");
    test::GameHarness h(pack.path());
    h.frames(2);
    // The pack's empty folder stands for the whole level list: the count is 0, not the number of
    // shipped levels.
    EXPECT_EQ(h.game().levelSelect.numberOfLevels, 0);
    EXPECT_EQ(countLines(h.log(), "Levels/: no level file, so the level list is empty"), 1);
}

TEST(GameStart, ALevelFileThatCannotBeReadIsNotCalledMissing) {
    if (!std::filesystem::exists("/proc/self/mem")) {
        GTEST_SKIP() << "no /proc here";
    }
    test::TempDir pack;
    std::filesystem::create_directories(pack.path() / "Levels");
    // This file opens, but a read at offset 0 fails with EIO because nothing is mapped at that
    // address. That separates a failed read from a file that is not there.
    std::filesystem::create_symlink("/proc/self/mem", pack.path() / "Levels" / "1.json");
    test::GameHarness h(pack.path());
    h.startLevel(1);
    h.frames(2);
    EXPECT_TRUE(h.logContains("Levels/1: the file cannot be read (" + std::generic_category().message(EIO) + ")"));
    EXPECT_FALSE(h.logContains("no such level file"));
}

}  // namespace

/*
 * Starts the game through the test harness and checks what the start leaves behind: log lines,
 * stored progress, the visible screen and the texts for the device's language. Expected texts are
 * read from the shipped language files, so a reworded text needs no change here. The last test
 * switches screens by calling the game directly.
 */
#include "data/run_state.h"
#include "engine/json.h"
#include "game/game_script.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string languageText(const std::string& language, const char* key) {
    std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / (language + ".json"));
    // at throws when the key is absent, so a missing text fails the test instead of comparing as
    // empty.
    return engine::Json::parse(in).at(key).get<std::string>();
}

int countLines(const std::vector<std::string>& lines, const std::string& wanted) {
    // Only a line equal to the whole wanted text counts, not a longer one containing it.
    return static_cast<int>(std::count(lines.begin(), lines.end(), wanted));
}

TEST(GameStart, LogsTheLanguageLineOnceWhateverTheLanguage) {
    for (const char* language : {"English", "German", "Turkish", "Unknown"}) {
        test::GameHarness h({}, language);
        // Several frames, so that a line repeated on a later frame would raise the count above 1.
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
    // Read while the harness is still alive, so the zero must already be on disk, not written at
    // shutdown.
    std::ifstream prefs(h.dataDir() / "prefs.json");
    EXPECT_EQ(engine::Json::parse(prefs).at("player.last.level"), 0);
    EXPECT_TRUE(game.navigation.lobbyObject->activeSelf());
    EXPECT_FALSE(game.navigation.levelObject->activeSelf());
    EXPECT_FALSE(game.navigation.gamePanel->activeSelf());
    EXPECT_FALSE(game.navigation.gameOverObject->activeSelf());
}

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

// Dutch and Unknown expect the English texts, the other three their own.
INSTANTIATE_TEST_SUITE_P(Languages, DeviceTexts,
                         ::testing::Values(TextsCase{"German", "German"}, TextsCase{"Arabic", "Arabic"},
                                           TextsCase{"Chinese", "Chinese"}, TextsCase{"Dutch", "English"},
                                           TextsCase{"Unknown", "English"}),
                         [](const auto& row) { return std::string(row.param.device); });

TEST(GameStart, AStoredProgressIsReadAtStart) {
    test::TempDir data;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness starts on this folder.
    std::ofstream(data.path() / "prefs.json") << R"({"player.last.level": 2})";
    test::GameHarness h({}, "English", data.path());
    EXPECT_EQ(h.game().levelSelect.lastLevel, 2);
}

TEST(GameScreens, LobbyAndGameOverSwitchesShowTheirScreensAtOnce) {
    test::GameHarness h;
    game::GameScript& game = h.game();
    // No frame runs between a call and its checks, so the switch must happen within the call
    // itself.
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

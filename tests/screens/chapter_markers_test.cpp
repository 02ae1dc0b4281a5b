// The level list in chapters: the first button of every fifteen carries its chapter's name in the
// player's language, and a chapter's name shows only once its first level is open.
#include "screens/flow_stage.h"
#include "screens/level_select.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the names straight from the language file, so the expected text does not pass through the
// game's own lookup. A file without "chapters" throws and fails the test.
std::vector<std::string> chapterNames(const std::string& language) {
    std::ifstream in(std::filesystem::path(STEPFALL_CONTENT_DIR) / "Languages" / (language + ".json"));
    return nlohmann::json::parse(in).at("chapters").get<std::vector<std::string>>();
}

struct MarkerCase {
    const char* name;
    const char* language;
    // The progress stored before the game starts. The button at index i counts as open when i is
    // at most this number, so 0 opens the first level alone.
    std::int32_t lastLevel;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const MarkerCase& row, std::ostream* out) { *out << row.name; }

class ChapterMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(ChapterMarkers, NameEachOpenChapterUnderItsFirstButton) {
    const MarkerCase& row = GetParam();
    test::TempDir data;
    // Must come before the harness is built, which is given this folder to start from.
    test::storeProgress(data.path(), row.lastLevel, nullptr);
    test::GameHarness h({}, row.language, data.path());
    h.click("lobby.play");
    ASSERT_TRUE(h.framesUntil([&] { return !h.game().navigation.panelTransition->lobbyToLevel; }));
    const std::vector<engine::Handle<engine::Button>>& buttons = h.game().levelSelect.levelButtons;
    const std::vector<std::string> names = chapterNames(row.language);
    const auto chapters = static_cast<std::size_t>(screens::chapterCount(static_cast<std::int32_t>(buttons.size())));
    // With a single chapter the cases about the second would check nothing.
    ASSERT_GE(chapters, 2u) << "the game's levels fill more than one chapter";
    ASSERT_GE(names.size(), chapters) << "every chapter is named";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // For i = 15 this gives chapter 1 and the marker "levels.chapter.2", expected on the
        // button of level 16; for i = 14 it gives chapter 0, and that button must carry no marker.
        const std::size_t chapter = i / screens::LEVELS_PER_CHAPTER;
        const std::string marker = "levels.chapter." + std::to_string(chapter + 1);
        const engine::SceneObject* found = buttons[i]->object().findChild(marker);
        if (i % screens::LEVELS_PER_CHAPTER != 0) {
            EXPECT_EQ(found, nullptr) << "level " << i + 1 << " opens no chapter";
            continue;
        }
        ASSERT_NE(found, nullptr) << "level " << i + 1 << " opens chapter " << chapter + 1;
        const auto* text = found->getComponent<engine::UiText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, names[chapter]);
        // With 15 stored, 15 <= 15 shows the second chapter's name; with 14 it stays hidden. The
        // marker exists either way, and only its visibility changes.
        const bool open = static_cast<std::int32_t>(i) <= row.lastLevel;
        EXPECT_EQ(found->activeInHierarchy(), open) << "chapter " << chapter + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChapterMarkers,
                         ::testing::Values(MarkerCase{"FirstVisitShowsTheFirstChapterOnly", "English", 0},
                                           MarkerCase{"TheSecondChapterOpensWithItsFirstLevel", "English", 15},
                                           MarkerCase{"OneLevelShortOfTheSecondChapter", "English", 14},
                                           MarkerCase{"EveryChapterInGerman", "German", 59},
                                           MarkerCase{"EveryChapterInArabic", "Arabic", 59}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

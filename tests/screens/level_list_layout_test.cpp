// The level list laid out on the screens a player holds: upright, four or more of its buttons show
// whole wherever the list is reached from, no two buttons touch and no chapter's name is cut at the
// left, and sideways the first chapter's name keeps clear of the sleeper's corner. Its header counts the levels won and the stars.
#include "engine/ui.h"
#include "game/game_script.h"
#include "game/level_summary.h"
#include "screens/level_select.h"
#include "screens/panel_transition.h"
#include "support/game_harness.h"
#include "support/test_engine.h"

#include "scene/screen_sizes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Prefs of the game's own levels: the progress, and the levels won in the fewest steps possible.
void storePrefs(const std::filesystem::path& dataDir, std::int32_t lastLevel, const std::vector<int>& starred) {
    std::ofstream out(dataDir / "prefs.json");
    out << "{\"player.last.level\": " << lastLevel;
    for (const int level : starred) {
        out << ", \"level." << level << ".best.steps\": 6, \"level." << level << ".fewest.steps\": 6";
    }
    out << "}";
}

// Lays the interface out on a screen of `pixels` as the front end does, lets the list follow it,
// and lays it out again where the buttons now stand.
engine::Vec2 turnTo(test::GameHarness& h, engine::Vec2 pixels) {
    const engine::Vec2 canvas = test::layOutFor(h, pixels);
    h.engine().setCanvasSize(canvas);
    h.frames(1);
    test::layOutFor(h, pixels);
    return canvas;
}

// The open level buttons lying wholly on the screen.
std::vector<const engine::UiRect*> wholeButtons(test::GameHarness& h, engine::Vec2 canvas) {
    std::vector<const engine::UiRect*> whole;
    for (const auto& button : h.game().levelSelect.levelButtons) {
        const auto* rect = button->object().getComponent<engine::UiRect>();
        if (button->object().activeInHierarchy() && test::within(*rect, engine::Vec2(0.0f), canvas)) {
            whole.push_back(rect);
        }
    }
    return whole;
}

void openList(test::GameHarness& h) {
    h.click("lobby.play");
    ASSERT_TRUE(h.framesUntil([&] { return !h.game().navigation.panelTransition->lobbyToLevel; }));
}

struct UprightCase {
    const char* name;
    engine::Vec2 pixels;
    const char* language;
};

void PrintTo(const UprightCase& row, std::ostream* out) { *out << row.name; }

class UprightList : public ::testing::TestWithParam<UprightCase> {};

TEST_P(UprightList, ShowsFourWholeButtonsFromTheLobbyAndBackFromALevel) {
    test::TempDir data;
    storePrefs(data.path(), 20, {});
    test::GameHarness h({}, GetParam().language, data.path());
    openList(h);
    engine::Vec2 canvas = turnTo(h, GetParam().pixels);
    std::vector<const engine::UiRect*> whole = wholeButtons(h, canvas);
    EXPECT_GE(whole.size(), 4u) << "at the newest end, from the lobby";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        for (std::size_t j = i + 1; j < whole.size(); ++j) {
            EXPECT_TRUE(test::apart(*whole[i], *whole[j])) << whole[i]->object().name() << " and "
                                                           << whole[j]->object().name();
        }
    }

    // The newest chapter's first button has scrolled out at the left: its name stays, whole.
    for (const auto& handle : h.game().levelSelect.chapterMarkers) {
        const engine::UiRect& marker = *handle;
        const bool inView = marker.laidOutOrigin.x + marker.laidOutSize.x > 0.0f && marker.laidOutOrigin.x < canvas.x;
        if (marker.object().activeInHierarchy() && inView) {
            EXPECT_GE(marker.laidOutOrigin.x, 0.0f) << marker.object().name() << " is cut at the left";
        }
    }

    // Level 3 played and left by the list's control: its button shows whole, among four.
    engine::Button& third = *h.game().levelSelect.levelButtons[2];
    ASSERT_TRUE(h.framesUntil([&] { return third.clickable; }));
    h.click("3");
    ASSERT_TRUE(h.framesUntil([&] { return h.game().navigation.gamePanel->activeSelf(); }));
    h.frames(240);
    h.click("game.levels");
    ASSERT_TRUE(h.framesUntil([&] { return h.game().navigation.levelObject->activeSelf(); }));
    canvas = turnTo(h, GetParam().pixels);
    whole = wholeButtons(h, canvas);
    EXPECT_GE(whole.size(), 4u) << "back from level 3";
    EXPECT_TRUE(test::within(*third.object().getComponent<engine::UiRect>(), engine::Vec2(0.0f), canvas))
        << "the level just left shows";
}

INSTANTIATE_TEST_SUITE_P(Screens, UprightList,
                         ::testing::Values(UprightCase{"Phone360English", {1080.0f, 2220.0f}, "English"},
                                           UprightCase{"Phone412Arabic", {1236.0f, 2745.0f}, "Arabic"},
                                           UprightCase{"Upright480x800", {480.0f, 800.0f}, "German"}),
                         [](const auto& row) { return std::string(row.param.name); });

class SidewaysList : public ::testing::TestWithParam<test::ScreenSize> {};

TEST_P(SidewaysList, TheFirstChaptersNameKeepsClearOfTheSleeper) {
    test::GameHarness h;
    openList(h);
    turnTo(h, GetParam().pixels);
    const engine::UiRect& name = test::rectOf(h, "levels.chapter.1");
    EXPECT_TRUE(test::apart(name, test::rectOf(h, "dream")));
}

// Sixteen levels won: the second chapter's name, above its climbing first button, shows at the
// list's newest end, below the header.
TEST_P(SidewaysList, TheNewestChaptersNameStaysBelowTheHeader) {
    test::TempDir data;
    storePrefs(data.path(), 16, {});
    test::GameHarness h({}, "English", data.path());
    openList(h);
    turnTo(h, GetParam().pixels);
    const engine::UiRect& name = test::rectOf(h, "levels.chapter.2");
    EXPECT_TRUE(test::apart(name, test::rectOf(h, game::LEVEL_SUMMARY_OBJECT)));
}

INSTANTIATE_TEST_SUITE_P(Screens, SidewaysList,
                         ::testing::Values(test::ScreenSize{"740x360", {740.0f, 360.0f}},
                                           test::ScreenSize{"1280x720", {1280.0f, 720.0f}},
                                           test::ScreenSize{"2560x1080", {2560.0f, 1080.0f}},
                                           test::ScreenSize{"3840x1080", {3840.0f, 1080.0f}}),
                         [](const auto& row) { return row.param.name; });

struct SummaryCase {
    const char* name;
    const char* language;
    std::int32_t lastLevel;
    std::vector<int> starred;
    const char* shown;
};

void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.name; }

class ListSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ListSummary, CountsTheLevelsWonAndTheStars) {
    test::TempDir data;
    storePrefs(data.path(), GetParam().lastLevel, GetParam().starred);
    test::GameHarness h({}, GetParam().language, data.path());
    openList(h);
    const auto* text = h.engine().scene().find(game::LEVEL_SUMMARY_OBJECT)->getComponent<engine::UiText>();
    EXPECT_EQ(text->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, ListSummary,
    ::testing::Values(SummaryCase{"FirstVisit", "English", 0, {}, "0 / 60 · 0 ★"},
                      SummaryCase{"TwelveWonNineStarred", "English", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9}, "12 / 60 · 9 ★"},
                      SummaryCase{"InArabic", "Arabic", 12, {2}, "12 / 60 · 1 ★"},
                      SummaryCase{"AProgressBeyondThePackCountsItsLevels", "English", 99, {}, "59 / 60 · 0 ★"},
                      SummaryCase{"TheLastLevelCountsOnceWon", "English", 59, {60}, "60 / 60 · 1 ★"}),
    [](const auto& row) { return std::string(row.param.name); });

// A language's own order, and a mark it leaves out.
TEST(LevelSummaryText, PutsEachNumberAtItsMark) {
    data::LanguageDO language;
    language.levelsSummary = "★ {2} · {1}/{0}";
    EXPECT_EQ(game::levelSummaryText(language, 12, 60, 9), "★ 9 · 60/12");
    language.levelsSummary = "{0} of {1} {3} {";
    EXPECT_EQ(game::levelSummaryText(language, 1, 2, 3), "1 of 2 {3} {");
}

}  // namespace

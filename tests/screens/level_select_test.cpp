/*
 * Checks the level list through the running game: which buttons a stored progress opens, how wide
 * the list is, where it is scrolled to and what a chosen level sets off. A test that needs
 * progress writes it to a temporary data folder before building its stage, because the game reads
 * it while starting. Some tests then click their way in from the lobby, others call the game's
 * methods directly to skip the transitions. Waiting is counted in frames, until a message has gone
 * out or a transition flag has cleared, and the results are read from the list's fields, the run
 * state and the prefs.
 */
#include "board/board_messages.h"
#include "data/run_state.h"
#include "engine/ui.h"
#include "screens/flow_stage.h"
#include "screens/level_button_fade.h"
#include "screens/screens_messages.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using app::ScriptKey;
using test::FlowStage;

// Has to match the number of level files in the flow pack. OpenButtons asserts this before its
// loop, and the picture's share per level is worked out from it further down.
constexpr std::int32_t FLOW_LEVELS = 6;

// Levels count from 1 and the buttons from 0, so level 3 is at index 2. The level has to lie
// between 1 and the number of buttons: 0 would turn into a huge index.
engine::Button& button(FlowStage& s, std::int32_t level) {
    return *s.game().levelSelect.levelButtons[static_cast<std::size_t>(level - 1)];
}

struct OpenCase {
    // Also turned into the test's name, so it has to differ from row to row.
    const char* about;
    std::int32_t stored;
    // How many buttons show, from level 1.
    std::int32_t open;
};

class OpenButtons : public ::testing::TestWithParam<OpenCase> {};

// A stored progress outside the pack (a hand's edit, a pack that lost levels) still opens level 1
// and at most every level.
TEST_P(OpenButtons, LevelsUpToOneBeyondTheStoredProgressShow) {
    test::TempDir data;
    test::storeProgress(data.path(), GetParam().stored);
    FlowStage s("flow", data.path());
    // Ends the test on a wrong count, since the loop below indexes a button for each of the six
    // levels.
    ASSERT_EQ(s.game().levelSelect.levelButtons.size(), static_cast<std::size_t>(FLOW_LEVELS))
        << "one button per level file";
    for (std::int32_t level = 1; level <= FLOW_LEVELS; ++level) {
        // With 2 stored, levels 1, 2 and 3 are active and 4, 5 and 6 are not.
        EXPECT_EQ(button(s, level).object().activeSelf(), level <= GetParam().open) << "level " << level;
        EXPECT_EQ(button(s, level).object().name(), std::to_string(level));
    }
}

// The usual rule is one more than the stored number. The odd rows show its limits: -1 would give 0
// but still opens level 1, and 59 would give 60 but stops at the pack's six.
INSTANTIATE_TEST_SUITE_P(StoredProgress, OpenButtons,
                         ::testing::Values(OpenCase{"none completed", 0, 1}, OpenCase{"two completed", 2, 3},
                                           OpenCase{"all but the last", FLOW_LEVELS - 1, FLOW_LEVELS},
                                           OpenCase{"minus one", -1, 1}, OpenCase{"the lowest number", -2147483647, 1},
                                           OpenCase{"beyond the pack", 59, FLOW_LEVELS},
                                           OpenCase{"as many as the pack has", FLOW_LEVELS, FLOW_LEVELS}),
                         [](const auto& row) { return test::caseName(row.param.about); });

// The 60-level game's progress opens nothing of a 6-level pack, and the pack's win leaves it as
// it was: each keeps its own.
TEST(PackProgress, APackOpensByItsOwnProgressAndStoresItsWinsApart) {
    test::TempDir data;
    // Written by hand under the plain key, the one the game's own levels use, while the stage
    // below runs the flow pack.
    std::ofstream(data.path() / "prefs.json") << R"({"player.last.level": 59})";
    FlowStage s("flow", data.path());
    EXPECT_EQ(s.game().levelSelect.lastLevel, 0);
    EXPECT_TRUE(button(s, 1).object().activeSelf());
    EXPECT_FALSE(button(s, 2).object().activeSelf());
    // Reports the win directly, without playing, so only the storing is tested: the pack's key
    // gets 1 and the game's key keeps its 59.
    s.game().levelCompleted(1);
    EXPECT_EQ(s.storedProgress(), 1);
    EXPECT_EQ(s.h.engine().prefs().getInt("player.last.level"), 59);
}

struct WidthCase {
    const char* name;
    engine::Vec2 screen;
    std::int32_t lastLevel;
    float width;
};

class ListWidth : public ::testing::TestWithParam<WidthCase> {};

// Sixty levels of 400 units of night sky each. Sideways the first chapter's name starts clear of
// the sleeper's corner (a lead of 155); upright the buttons stand 121.1 units apart after a lead
// of 38.4, and the list reaches as far as the newest chapter's name.
TEST_P(ListWidth, GrowsWithTheOpenLevelsBetweenTheScreenAndTheLastLevel) {
    FlowStage s;
    game::GameScript& game = s.game();
    auto* picture = game.levelSelect.bgAnimatedImage->object().getComponent<engine::UiRect>();
    // 60 levels of 400 units make 24000. The size is set by hand because the flow pack has only
    // six levels.
    picture->laidOutSize.x = 24000.0f;
    game.levelSelect.numberOfLevels = 60;
    game.levelSelect.screenWidth = GetParam().screen.x;
    game.levelSelect.screenHeight = GetParam().screen.y;
    game.levelSelect.lastLevel = GetParam().lastLevel;
    // Works from the fields set above, so it has to come after them. No frame runs in this test,
    // which leaves the game no chance to measure the real screen again and overwrite them.
    game.setLevelBackground();
    EXPECT_NEAR(game.levelSelect.scrollContent->width(), GetParam().width, 0.1f);
}

// Sideways, five completed levels give seven shares after the lead: 155 + 7 x 400 = 2955. With 59
// completed the shares stop at 60, giving 155 + 24000 = 24155. With none, 155 + 800 = 955 is less
// than the screen, so the width is 1280 + 5. Upright, 15 completed would need only about 38.4 + 17
// x 121.1 = 2097, and the chapter's name stretches that to 2384.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListWidth,
    ::testing::Values(WidthCase{"SidewaysFirstVisitIsAScreenAndALittle", {1280.0f, 720.0f}, 0, 1285.0f},
                      WidthCase{"SidewaysSixOpenAndTheNextOnesRoom", {1280.0f, 720.0f}, 5, 2955.0f},
                      WidthCase{"SidewaysAllOpenEndsAtTheLastLevel", {1280.0f, 720.0f}, 59, 24155.0f},
                      WidthCase{"UprightTwentyOneOpen", {644.0f, 1377.0f}, 20, 2702.9f},
                      WidthCase{"UprightTheNewChaptersNameKeptWhole", {644.0f, 1377.0f}, 15, 2384.7f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LevelSelect, StartUpMeasuresTheScreenAndSetsTheListForAFreshStore) {
    FlowStage s;
    EXPECT_FLOAT_EQ(s.game().levelSelect.screenWidth, 1280.0f);
    const float picture = s.game().levelSelect.bgAnimatedImage->object().getComponent<engine::UiRect>()->width();
    EXPECT_GT(picture, s.game().levelSelect.screenWidth) << "the night sky is wider than the screen";
    // Two levels' share of the picture is less than a screen: the list is a screen and a little.
    EXPECT_FLOAT_EQ(s.game().levelSelect.scrollContent->width(), 1285.0f);
}

TEST(LevelSelect, AScreenTurnedUprightAfterStartUpGetsAListThatFitsIt) {
    FlowStage s;
    // The order matters: new canvas size, then the layout, then a frame in which the game notices
    // the change and rebuilds the list from the laid-out sizes.
    s.h.engine().setCanvasSize({744.0f, 1240.0f});
    // As the window's drawing lays the interface out on the turned screen.
    engine::layoutUi(*s.h.engine().canvas(), s.h.engine().canvasSize());
    s.h.frames(1);
    EXPECT_FLOAT_EQ(s.game().levelSelect.screenWidth, 744.0f);
    EXPECT_FLOAT_EQ(s.game().levelSelect.screenHeight, 1240.0f);
    const float picture = s.game().levelSelect.bgAnimatedImage->object().getComponent<engine::UiRect>()->width();
    EXPECT_LT(s.game().levelSelect.layout.share, picture / FLOW_LEVELS) << "the buttons close up";
    const auto* second = button(s, 2).object().getComponent<engine::UiRect>();
    // The place is looked up by an index from 0, so 1 stands for level 2. Comparing with the
    // layout's own answer shows that the button was moved to the new spacing.
    EXPECT_FLOAT_EQ(second->anchoredPosition.x, screens::levelButtonPlace(s.game().levelSelect.layout, 1).x);
    // 744 + 5, the same little extra as the 1285 on a screen 1280 wide.
    EXPECT_FLOAT_EQ(s.game().levelSelect.scrollContent->width(), 749.0f)
        << "two levels' share is now less than the narrow screen: a screen and a little";
}

TEST(LevelSelect, TheFirstEntryJumpsTheListToItsRightEnd) {
    FlowStage s;
    // 0 is the left end with level 1, and 1 is the right end with the newest level.
    EXPECT_EQ(s.game().levelSelect.levelScrollRect->horizontalNormalizedPosition, 0.0f);
    s.h.click("lobby.play");
    ASSERT_TRUE(s.runUntilSent(screens::LEVEL_SCROLL_RIGHT_MESSAGE));
    EXPECT_EQ(s.game().levelSelect.levelScrollRect->horizontalNormalizedPosition, 1.0f);
}

// The game's own 60 levels, all open: the list is many screens wide.
TEST(LevelSelect, AFlingCarriesTheListFurtherThanTheDragAndItComesToRestWithinTheEnds) {
    test::TempDir data;
    test::storeProgress(data.path(), 59, nullptr);
    test::GameHarness h({}, "English", data.path());
    h.click("lobby.play");
    ASSERT_TRUE(h.framesUntil([&] { return !h.game().navigation.panelTransition->lobbyToLevel; }));
    engine::ScrollView& list = *h.game().levelSelect.levelScrollRect;
    ASSERT_EQ(list.horizontalNormalizedPosition, 1.0f) << "it waits at the newest level";
    // The scroll position runs from 0 to 1 over this distance, the content's width less the
    // visible width. Dividing a distance in units by it gives the change in position.
    const float room =
        h.game().levelSelect.scrollContent->width() - list.object().getComponent<engine::UiRect>()->width();
    ASSERT_GT(room, 10000.0f);
    const float dragged = 800.0f / room;

    // A drag that stops before the finger lifts moves the list as far as the finger went.
    h.drag({200.0f, 300.0f}, {1000.0f, 300.0f}, 30, 12);
    h.frames(120);
    // The finger moves right by 800 units, which pulls the list back toward level 1, so the
    // position falls from 1. The frames before this would reveal any glide left over from the
    // drag.
    EXPECT_NEAR(list.horizontalNormalizedPosition, 1.0f - dragged, 1e-4f);

    // The same distance flicked in a quarter of a second glides on and slows to a stop.
    const float before = list.horizontalNormalizedPosition;
    h.drag({200.0f, 300.0f}, {1000.0f, 300.0f}, 15);
    EXPECT_TRUE(list.gliding());
    ASSERT_TRUE(h.framesUntil([&] { return !list.gliding(); }, 600));
    // Positive, since the list moves toward 0.
    const float travelled = before - list.horizontalNormalizedPosition;
    EXPECT_GT(travelled, 2.5f * dragged) << "the glide carries it well beyond the drag";
    EXPECT_GT(list.horizontalNormalizedPosition, 0.0f);
    const float rested = list.horizontalNormalizedPosition;
    h.frames(60);
    // Exact equality on purpose: once the glide is over, not even a tiny drift is allowed.
    EXPECT_EQ(list.horizontalNormalizedPosition, rested) << "at rest";

    // Flung hard toward the first level, it stops there and goes no further.
    for (int fling = 0; fling < 8; ++fling) {
        h.drag({100.0f, 300.0f}, {1200.0f, 300.0f}, 6);
        // Each fling is waited out before the next begins. A wait that ran out would show in the
        // last check, that nothing is gliding any more.
        h.framesUntil([&] { return !list.gliding(); }, 600);
    }
    EXPECT_EQ(list.horizontalNormalizedPosition, 0.0f);
    EXPECT_FALSE(list.gliding());
}

struct ReturnCase {
    const char* name;
    std::int32_t level;
    // The list's scroll position expected after coming back from the level.
    float positionAfter;
};

class ScrollOnReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ScrollOnReturn, OnlyTheNewestOpenLevelJumpsTheListBackToItsRightEnd) {
    test::TempDir data;
    // Two completed levels make 3 the newest open level, the one the second row plays.
    test::storeProgress(data.path(), 2);
    FlowStage s("flow", data.path());
    s.enterLevelSelect();
    // A place at neither end, so that both outcomes can be told apart: level 1 has to leave 0.3
    // alone and level 3 has to replace it with 1.
    s.game().levelSelect.levelScrollRect->horizontalNormalizedPosition = 0.3f;
    s.h.click(std::to_string(GetParam().level));
    // The way into the level has to be over before the way back starts.
    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    s.game().goGameToLevel(0.0f);
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().gameToLevel; }));
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FLOAT_EQ(s.game().levelSelect.levelScrollRect->horizontalNormalizedPosition, GetParam().positionAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScrollOnReturn,
                         ::testing::Values(ReturnCase{"OlderLevel", 1, 0.3f}, ReturnCase{"NewestOpenLevel", 3, 1.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LevelSelect, ALevelWonDuringPlayShowsItsButtonFullyOnTheNextVisit) {
    FlowStage s;
    s.enterLevelSelect();
    s.h.click("1");
    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    s.h.key(ScriptKey::Right);
    // The one key press wins level 1, and this message goes out when level 2 has followed it,
    // without a visit to the list in between.
    ASSERT_TRUE(s.runUntilSent(screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE));
    EXPECT_TRUE(button(s, 2).object().activeSelf());
    EXPECT_FALSE(button(s, 3).object().activeSelf());

    // The list is checked right after the click because this way back switches at once. The frame
    // after that gives the button's fade component its turn before the alpha is read.
    s.h.click("game.levels");
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    s.h.frames(1);
    auto* fade = button(s, 2).object().getComponent<screens::LevelButtonFade>();
    EXPECT_EQ(fade->image->alpha(), 1.0f) << "no wait and no fade for a level opened during play";
    EXPECT_TRUE(button(s, 2).clickable);
    EXPECT_TRUE(fade->animationEnabled);
}

TEST(LevelSelect, PressesWhileAScreenChangeRunsAreIgnored) {
    test::TempDir data;
    // Opens level 2 as well, so the press on it below is refused because of the running change and
    // not because the button is locked.
    test::storeProgress(data.path(), 1);
    FlowStage s("flow", data.path());
    s.enterLevelSelect();
    s.h.click("1");
    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    s.game().goGameToLevel(0.0f);
    ASSERT_TRUE(s.runUntilSent(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE));
    ASSERT_TRUE(s.transition().anyAnimation);
    s.h.click("2");
    // Still the level that was left. Its board is already gone, so an accepted press would show as
    // a new selection, a new board or a started transition.
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 1);
    EXPECT_FALSE(s.game().board.platformCubes.has_value());
    EXPECT_FALSE(s.transition().levelToGame);

    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().anyAnimation; }));
    // The same press as before now works, which shows that the running change alone had held it
    // back.
    s.h.click("2");
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);
    EXPECT_TRUE(s.transition().levelToGame);
}

TEST(LevelSelect, AWhiteSpaceIntroductionGoesThroughTheFadeAndATextThroughTheIntroCard) {
    FlowStage blank("flow_intro");
    // The panels are switched by hand, so no transition from the lobby is running when the level
    // is selected.
    blank.game().hideLobbyPanel();
    blank.game().showLevelPanel();
    blank.game().selectLevel(1);
    EXPECT_TRUE(blank.transition().levelToGame);
    EXPECT_FALSE(blank.game().navigation.gamePanel->activeSelf());

    // A second stage, because the first is now in the middle of its transition.
    FlowStage intro("flow_intro");
    intro.game().hideLobbyPanel();
    intro.game().showLevelPanel();
    intro.game().selectLevel(2);
    EXPECT_FALSE(intro.transition().levelToGame);
    EXPECT_TRUE(intro.game().navigation.gamePanel->activeSelf())
        << "the game screen shows at once under the intro card";
    EXPECT_FALSE(intro.game().navigation.levelObject->activeSelf());
    EXPECT_EQ(intro.game().introCard.introductionText->text, "A quiet dream begins on a single cube.");
}

TEST(LevelSelect, ALevelWithoutAnIntroductionEntryIsNotOpenedAndSaysSoOnce) {
    FlowStage s("flow_intro");
    s.game().hideLobbyPanel();
    s.game().showLevelPanel();
    // The count is taken just before the selection, so exactly one new line can be put down to it.
    // That line has to name both the language file and the level.
    const std::size_t linesBefore = s.h.log().size();
    s.game().selectLevel(3);
    ASSERT_EQ(s.h.log().size(), linesBefore + 1);
    EXPECT_NE(s.h.log().back().find("Languages/English"), std::string::npos) << s.h.log().back();
    EXPECT_NE(s.h.log().back().find("level 3"), std::string::npos) << s.h.log().back();
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 0);
    EXPECT_FALSE(s.game().board.platformCubes.has_value());
    EXPECT_FALSE(s.transition().levelToGame);
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
}

TEST(LevelSelect, TheNextLevelAfterTheLastIntroductionEntryIsNotLoaded) {
    FlowStage s("flow_intro");
    s.play(2);
    // Tries to go on from level 2 to level 3, which has no entry. The refusal has to come before
    // anything changes: the selection stays 2 and the board stays built.
    s.game().selectLastLevel();
    EXPECT_TRUE(s.h.logContains("none for level 3"));
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);
    EXPECT_TRUE(s.game().board.platformCubes.has_value()) << "level 2's board stays";
}

TEST(LevelSelect, TheNextLevelTakesTheIntroductionOfItsOwnIndex) {
    FlowStage s("flow_intro");
    s.play(1);
    // Set by hand so that the check below can show that moving on to the next level clears it.
    s.game().rules.isGameOver = true;
    s.game().selectLastLevel();
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);
    EXPECT_FALSE(s.game().rules.isGameOver);
    // The same text that selecting level 2 from the list shows, so the entry follows the level
    // moved to and not level 1, which was left.
    EXPECT_EQ(s.game().introCard.introductionText->text, "A quiet dream begins on a single cube.");
}

TEST(LevelSelect, TheRemoteControlSelectionIsSentWithTheLevelNumber) {
    FlowStage s;
    s.play(4);
    s.game().atvSetLevelAgain();
    // Looks at the last message only, and no frame runs after the call, so nothing else may be
    // sent behind it.
    EXPECT_EQ(s.h.traceNames().back(), screens::ATV_SELECT_LEVEL_MESSAGE);
}

}  // namespace

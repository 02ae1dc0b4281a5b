/*
 * Loads small fixture levels through the game harness and checks the board that the game script
 * builds from them. A load fills a grid of cubes and a list of characters, with their scene
 * objects under one platform object. Clearing drops the grid and the list at once, but the scene
 * objects are only marked and switched off, and they leave with the next frame, which is why many
 * tests run one frame before counting children. Cubes and characters also carry a waiting flag
 * that holds them during an introduction, and the later tests follow how it is set and released.
 * Faulty levels must end with no board and the level list on screen.
 */
#include "board/cube.h"
#include "data/run_state.h"
#include "engine/ui.h"
#include "game/game_script.h"
#include "player/player.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The fixture levels: Levels/1 places one character at row 2, column 3; Levels/2 holds links of
// every sort; Levels/3 to 6 are broken; Levels/16 has two finish cubes; Levels/17 every kind.
struct BoardConstruction : ::testing::Test {
    // The harness must stay declared before the reference below it: members are initialized in
    // order of declaration, and the reference is taken from the harness.
    test::GameHarness h{test::fixtures("board")};
    game::GameScript& game = h.game();

    engine::SceneObject& platform() { return *game.board.platform; }
    // The introduction text element, made here when the scene has none of its own.
    engine::UiText& introduction() {
        // The element is made once and kept in the game's own handle, so a later call returns the
        // same text that the game reads.
        if (game.introCard.introductionText.empty()) {
            engine::SceneObject& text = h.engine().scene().createObject("introduction");
            game.introCard.introductionText = engine::handleOf(text.addComponent<engine::UiText>());
        }
        return *game.introCard.introductionText;
    }
    // Counts the lines instead of looking for one, so a fault written twice is noticed.
    std::size_t linesStartingWith(const std::string& prefix) const {
        return static_cast<std::size_t>(std::count_if(h.log().begin(), h.log().end(),
                                                      [&](const std::string& line) { return line.starts_with(prefix); }));
    }
};

// A cell's place follows from its indices: x is the column and z is minus the row, so row 2,
// column 3 gives (3, 0, -2). The character stands half a unit above its cube, at the same x and z.
TEST_F(BoardConstruction, ACharacterStartBecomesACharacterStandingOnAnOrdinaryCube) {
    h.startLevel(1);
    ASSERT_EQ(game.board.playerCubes.size(), 1u);
    player::Player* character = h.player(0);
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->object().localPosition, engine::Vec3(3.0f, 0.5f, -2.0f));
    EXPECT_EQ(character->object().parent(), &platform());
    EXPECT_EQ(character->pInfo.code, "p");
    board::Cube* cube = h.cube(2, 3);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->object().localPosition, engine::Vec3(3.0f, 0.0f, -2.0f));
    // The cube behaves as an ordinary one but keeps the code its cell had in the level file.
    // Lookups by code depend on that second field.
    EXPECT_EQ(cube->cubeInfo.kind(), "o");
    EXPECT_EQ(cube->cubeInfo.cubeRealCode, "p");
    EXPECT_EQ(cube->object().name(), "o") << "made from the ordinary cube's template";
}

// The level has 3 rows of 4 cells with row 1, column 1 empty, which leaves 12 - 1 = 11 cubes. The
// empty cell stays in the grid as a null cube, so code that walks the grid has to check for it.
TEST_F(BoardConstruction, EveryCellHasItsCubeWhereItBelongsAndAnEmptyCellHasNothing) {
    h.startLevel(1);
    ASSERT_TRUE(game.board.platformCubes);
    EXPECT_EQ(game.board.platformCubes->rows(), 3);
    EXPECT_EQ(game.board.platformCubes->columns(), 4);
    EXPECT_EQ(game.board.loadedLevel.height, 3);
    EXPECT_EQ(game.board.loadedLevel.width, 4);
    EXPECT_EQ(h.cube(1, 1), nullptr);
    for (std::int32_t row = 0; row < 3; ++row) {
        for (std::int32_t column = 0; column < 4; ++column) {
            if (row == 1 && column == 1) {
                continue;
            }
            ASSERT_NE(h.cube(row, column), nullptr) << row << "," << column;
            EXPECT_EQ(h.cube(row, column)->object().localPosition,
                      engine::Vec3(static_cast<float>(column), 0.0f, static_cast<float>(-row)));
            EXPECT_EQ(h.cube(row, column)->object().localRotationY, 0.0f);
        }
    }
    EXPECT_EQ(platform().childCount(), 12u) << "eleven cubes and one character";
}

// A code can carry a link after a dash: "p_02-b_01" is character 02 linked to code "b", number 1.
// Such a character starts inactive, and so does the cube beneath it, until the link brings them
// in. A link to a remover works the other way round: the cube is there from the start, to be taken
// away later.
TEST_F(BoardConstruction, LinkedCubesAndCharactersWaitHiddenExceptThoseLinkedToARemover) {
    h.startLevel(2);
    ASSERT_EQ(game.board.playerCubes.size(), 2u);
    // Hidden means an inactive scene object, not an empty cell, so the cube can be reached by row
    // and column before it is shown.
    board::Cube* bridged = h.cube(0, 2);
    ASSERT_NE(bridged, nullptr) << "a hidden cube is in the grid";
    EXPECT_FALSE(bridged->object().activeSelf());
    ASSERT_NE(h.cube(1, 0), nullptr);
    EXPECT_TRUE(h.cube(1, 0)->object().activeSelf()) << "linked to a remover: shown";

    player::Player* hidden = h.player(1);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->object().activeSelf());
    EXPECT_TRUE(hidden->connectedCube);
    EXPECT_EQ(hidden->connectedCubeCode, "b");
    EXPECT_EQ(hidden->connectedCubeNumber, 1);
    EXPECT_EQ(hidden->pInfo.code, "p_02-b_01");
    ASSERT_NE(h.cube(1, 2), nullptr);
    EXPECT_FALSE(h.cube(1, 2)->object().activeSelf()) << "hidden together with its character";
    EXPECT_TRUE(h.cube(1, 2)->cubeInfo.cubeConnected);
    EXPECT_EQ(h.cube(1, 2)->cubeInfo.kind(), "o");
    EXPECT_TRUE(h.player(0)->object().activeSelf());
    EXPECT_FALSE(h.player(0)->connectedCube);
}

// Health is the number of hits a cube takes: 2 for kind "d" and 1 for the other kinds in this
// level.
TEST_F(BoardConstruction, OnlyTheDoubleCubeStartsWithTwoHits) {
    h.startLevel(2);
    for (std::int32_t row = 0; row < 2; ++row) {
        for (std::int32_t column = 0; column < 4; ++column) {
            board::Cube* cube = h.cube(row, column);
            ASSERT_NE(cube, nullptr);
            EXPECT_EQ(cube->cubeInfo.health, cube->cubeInfo.kind() == "d" ? 2 : 1) << cube->cubeInfo.cubeRealCode;
        }
    }
}

// The fixture holds its kinds in one row in the order of this list, so the index is also the
// column and the two must change together. Several kinds begin with another kind, such as "b" and
// "bc" or "t", "td" and "tm", so a code must be matched by its whole kind.
TEST_F(BoardConstruction, EveryKindIsBuiltFromItsOwnTemplate) {
    h.startLevel(17);
    const std::vector<std::string> kinds = {"o", "f", "d", "b", "bc", "l", "n", "t", "td", "rm", "tm"};
    for (std::size_t column = 0; column < kinds.size(); ++column) {
        board::Cube* cube = h.cube(0, static_cast<std::int32_t>(column));
        ASSERT_NE(cube, nullptr) << kinds[column];
        EXPECT_EQ(cube->object().name(), kinds[column]);
        EXPECT_EQ(cube->cubeInfo.kind(), kinds[column]);
    }
}

// A lone character is returned for any code, even one that no cell has or an empty one.
TEST_F(BoardConstruction, FindPlayerWithOneCharacterIgnoresTheCode) {
    h.startLevel(1);
    EXPECT_EQ(game.findPlayer("p_09"), h.player(0));
    EXPECT_EQ(game.findPlayer(""), h.player(0));
}

// With two characters the code must match in full, link included: "p_02" alone does not find
// "p_02-b_01".
TEST_F(BoardConstruction, FindPlayerWithSeveralCharactersMatchesTheWholeCode) {
    h.startLevel(2);
    EXPECT_EQ(game.findPlayer("p_01"), h.player(0));
    EXPECT_EQ(game.findPlayer("p_02-b_01"), h.player(1));
    EXPECT_EQ(game.findPlayer("p_02"), nullptr);
}

// The search compares the code from the level file, not the kind, so "p_01" finds the ordinary
// cube under that character. Part of a code finds nothing, and after clearing there is no grid to
// search, which gives an empty result and no error.
TEST_F(BoardConstruction, FindCubeIndexFindsTheFirstCubeOfThatWholeCode) {
    h.startLevel(2);
    EXPECT_EQ(game.findCubeIndex("rm01"), (board::GridIndex{1, 1}));
    EXPECT_EQ(game.findCubeIndex("p_01"), (board::GridIndex{0, 0}));
    EXPECT_EQ(game.findCubeIndex("rm"), std::nullopt);
    game.clearPlatform();
    EXPECT_EQ(game.findCubeIndex("rm01"), std::nullopt);
    EXPECT_EQ(game.findPlayer("p_01"), nullptr);
}

// One row of the background test: the level number and the horizontal offset expected for it.
struct BackgroundCase {
    const char* name;
    std::int32_t level;
    float x;
};

class GameBackground : public BoardConstruction, public ::testing::WithParamInterface<BackgroundCase> {};

// The picture is 2000 wide and there are ten levels, so one level moves it by 200: level 5 gives
// -(5 - 1) * 200 = -800. It may move no further than 2000 - 800 = 1200, where its right edge meets
// the screen's. Level 7 lands exactly there, and level 10 would give -1800 but is held at -1200.
TEST_P(GameBackground, ShiftsOneTenthOfItsWidthPerLevelUntilItsRightEdgeMeetsTheScreens) {
    engine::SceneObject& picture = h.engine().scene().createObject("background");
    auto& rect = picture.addComponent<engine::UiRect>();
    // The width is set by hand, since the offset is worked out from the laid-out size and this
    // picture has been through no layout.
    rect.laidOutSize = {2000.0f, 720.0f};
    game.levelSelect.bgAnimatedImage = engine::handleOf(picture.addComponent<engine::UiImage>());
    game.levelSelect.numberOfLevels = 10;
    game.levelSelect.screenWidth = 800.0f;
    game.setGameBackground(GetParam().level);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, GetParam().x);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, GameBackground,
                         ::testing::Values(BackgroundCase{"First", 1, 0.0f}, BackgroundCase{"Fifth", 5, -800.0f},
                                           BackgroundCase{"Seventh", 7, -1200.0f},
                                           BackgroundCase{"TenthStopsAtTheLimit", 10, -1200.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

// Clears the board in three states: freshly built, already marked but still in the scene, and
// empty. The second call must cope with children that are waiting to be destroyed.
TEST_F(BoardConstruction, ClearingTwiceLeavesTheSameEmptyBoard) {
    h.startLevel(2);
    game.clearPlatform();
    for (std::size_t i = 0; i < platform().childCount(); ++i) {
        EXPECT_TRUE(platform().child(i).markedForDestruction());
        EXPECT_FALSE(platform().child(i).activeSelf()) << "the old board takes no part in the rest of the frame";
    }
    game.clearPlatform();
    EXPECT_FALSE(game.board.platformCubes.has_value());
    EXPECT_TRUE(game.board.playerCubes.empty());
    EXPECT_TRUE(game.board.deletedCubes.empty());
    // The marked objects leave the scene during this frame; until then they still count as
    // children.
    h.frames(1);
    EXPECT_EQ(platform().childCount(), 0u);
    game.clearPlatform();
    EXPECT_FALSE(game.board.platformCubes.has_value());
    EXPECT_EQ(platform().childCount(), 0u);
}

// Between the two loads no frame runs, so the old objects are still under the platform while the
// new board is built. The character list must hold the new character alone, and after one frame
// the 12 children of level 1 remain.
TEST_F(BoardConstruction, ANewLoadReplacesTheOldBoardInTheSameFrame) {
    h.startLevel(2);
    h.startLevel(1);
    EXPECT_EQ(game.board.playerCubes.size(), 1u);
    h.frames(1);
    EXPECT_EQ(platform().childCount(), 12u) << "only the new board is left";
}

// One row of the fault test: a broken level and the text expected in the log for it.
struct FaultCase {
    const char* name;
    std::int32_t level;
    const char* line;
};

class ContentFaults : public BoardConstruction, public ::testing::WithParamInterface<FaultCase> {};

// A load that fails has to undo itself: one log line, no grid, no characters and no objects under
// the platform after the next frame. The game panel must be off and the level list on, or the
// player would be left on an empty screen.
TEST_P(ContentFaults, BuildNoBoardWriteOneLineAndLeaveTheLevelList) {
    const FaultCase& c = GetParam();
    h.startLevel(c.level);
    const std::string resource = "Levels/" + std::to_string(c.level);
    EXPECT_EQ(linesStartingWith(resource), 1u);
    EXPECT_TRUE(h.logContains(c.line)) << h.log().back();
    EXPECT_FALSE(game.board.platformCubes.has_value());
    EXPECT_TRUE(game.board.playerCubes.empty());
    h.frames(1);
    EXPECT_EQ(platform().childCount(), 0u) << "nothing half built is left";
    EXPECT_TRUE(game.navigation.levelObject->activeSelf()) << "a screen the player can leave";
    EXPECT_FALSE(game.navigation.gamePanel->activeSelf());
    // With no board the printed picture is its two border lines with no row between them.
    EXPECT_EQ(h.board(), (std::vector<std::string>{std::string(41, '*'), std::string(41, '*')}));
}

// Rows and columns in the messages count from zero. The codes fail at different points: "x1" has a
// length no code can have, "o_x1" has a good length but no digits in its number field, and "zz01"
// passes both and fails only because no template has its kind.
INSTANTIATE_TEST_SUITE_P(
    Levels, ContentFaults,
    ::testing::Values(
        FaultCase{"CodeOfNoGrammarLength", 3,
                  "Levels/3: row 0, column 1: 'x1': not a cell code of 1, 4, 9 or 14 characters with a cube kind"},
        FaultCase{"RowLongerThanRowZero", 4, "Levels/4: row 1, column 2: 'o': row 1 has 3 cells, more than the 2 of row 0"},
        FaultCase{"NumberFieldNotTwoDigits", 5, "Levels/5: row 1, column 1: 'o_x1': number field 'x1'"},
        FaultCase{"KindWithoutTemplate", 6, "Levels/6: row 0, column 1: 'zz01': 'zz' is no cube kind with a template"},
        FaultCase{"MissingFile", 99, "Levels/99: no such level file"}),
    [](const auto& row) { return std::string(row.param.name); });

// The good board must go even though nothing takes its place.
TEST_F(BoardConstruction, AFaultyLevelAfterAGoodOneLeavesNoTraceOfEither) {
    h.startLevel(1);
    h.startLevel(3);
    EXPECT_FALSE(game.board.platformCubes.has_value());
    h.frames(1);
    EXPECT_EQ(platform().childCount(), 0u);
}

// Level 2 is used because it has hidden cubes and a hidden character. If the release passed over
// inactive objects, those would still be waiting when a link shows them later.
TEST_F(BoardConstruction, TheBoardIsBuiltWaitingAndReleasedAllAtOnceHiddenPartsIncluded) {
    h.startLevel(2);
    game.lockPlayerForIntroAnimation();
    for (const auto& character : game.board.playerCubes) {
        EXPECT_TRUE(character->introAnimationWaiting);
    }
    for (std::int32_t column = 0; column < 4; ++column) {
        EXPECT_TRUE(h.cube(0, column)->introAnimationWaiting);
        EXPECT_TRUE(h.cube(1, column)->introAnimationWaiting);
    }
    game.unlockPlayerForIntroAnimation();
    for (const auto& character : game.board.playerCubes) {
        EXPECT_FALSE(character->introAnimationWaiting);
    }
    for (std::int32_t column = 0; column < 4; ++column) {
        EXPECT_FALSE(h.cube(0, column)->introAnimationWaiting);
        EXPECT_FALSE(h.cube(1, column)->introAnimationWaiting);
    }
}

// The release looks at the introduction text: only white space counts as no introduction. The
// board is locked a second time because the first release has already cleared the flags.
TEST_F(BoardConstruction, TheEndOfTheGameToGameTransitionReleasesOnlyALevelWithoutIntro) {
    h.startLevel(1);
    game.lockPlayerForIntroAnimation();
    introduction().text = "  \n";
    game.unlockPlayerForNoIntroAnimation();
    EXPECT_FALSE(h.player(0)->introAnimationWaiting) << "a blank introduction is no intro";
    game.lockPlayerForIntroAnimation();
    introduction().text = "An intro";
    game.unlockPlayerForNoIntroAnimation();
    EXPECT_TRUE(h.player(0)->introAnimationWaiting) << "the intro card releases it";
}

TEST_F(BoardConstruction, RestartOnALevelWithAnIntroHoldsTheBoardUntilTheCardIsDismissed) {
    // The text element has to exist before the load, so that the level's introduction has
    // somewhere to go.
    introduction();
    h.startLevel(2);
    ASSERT_FALSE(game.introCard.introductionText->text.empty());
    game.rules.isGameOver = true;
    game.restartGame();
    EXPECT_FALSE(game.rules.isGameOver);
    EXPECT_TRUE(h.player(0)->introAnimationWaiting);
    EXPECT_TRUE(h.cube(0, 3)->introAnimationWaiting);
    EXPECT_TRUE(game.navigation.gamePanel->activeSelf());
    EXPECT_FALSE(game.navigation.gameOverObject->activeSelf());
    // The wait gives up after 600 frames and returns false, so this expects the flag to stay set
    // for that whole stretch.
    EXPECT_FALSE(h.framesUntil([&] { return !h.player(0)->introAnimationWaiting; }, 600))
        << "nothing but the card lets the board go";
    h.key(app::ScriptKey::Select);
    // The key does not release the board at once, so the test allows up to 120 frames for it.
    ASSERT_TRUE(h.framesUntil([&] { return !h.player(0)->introAnimationWaiting; }, 120));
    EXPECT_FALSE(h.cube(0, 3)->introAnimationWaiting);
}

// Level 22 of the game's own: a timer of 8 seconds two steps from the start, under a card.
TEST(RestartWithAnIntroCard, TheTimerWaitsForTheCardOnTheWayInAndARestartGoesStraightToPlay) {
    test::GameHarness h;
    h.startLevel(22);
    // A timer that ran out has sunk away with its cube.
    const auto timeLeft = [&h] {
        const board::Cube* timer = h.cube(0, 2);
        return timer != nullptr ? timer->cubeInfo.timeRemain : -1.0f;
    };
    // Taken before any frame has run, so it is the timer's full value. The exact comparison after
    // 600 frames holds only if nothing at all was taken off while the card was up.
    const float full = timeLeft();
    ASSERT_GT(full, 0.0f);
    h.frames(600);
    EXPECT_EQ(timeLeft(), full);
    h.key(app::ScriptKey::Right);
    h.frames(60);
    // This field follows the column: it is 0 at the start and becomes 1 after the step to the
    // right further down.
    EXPECT_EQ(h.player(0)->pInfo.y, 0) << "the character stays put under the card";
    h.key(app::ScriptKey::Select);
    ASSERT_TRUE(h.framesUntil([&] { return !h.player(0)->introAnimationWaiting; }, 120));
    h.frames(60);
    EXPECT_LT(timeLeft(), full);

    h.click("game.restart");
    h.frames(1);
    EXPECT_FALSE(h.game().navigation.gamePanel->findChild("intro")->activeSelf()) << "no card on a restart";
    EXPECT_TRUE(h.game().board.platform->activeSelf());
    // One frame has run since the restart, so a little time may already be gone; the margin allows
    // for that and still tells a refilled timer from the one used before.
    EXPECT_GT(timeLeft(), full - 0.1f) << "the timer full again, and running";
    h.key(app::ScriptKey::Right);
    h.frames(60);
    EXPECT_EQ(h.player(0)->pInfo.y, 1) << "the character walks at once";
    EXPECT_LT(timeLeft(), full);
}

// The flags are read straight after the load with no frame in between, so the release belongs to
// the load itself.
TEST_F(BoardConstruction, RestartShowsTheReleasedBoardOfALevelWithoutIntro) {
    h.startLevel(1);
    EXPECT_TRUE(platform().activeSelf());
    EXPECT_FALSE(h.player(0)->introAnimationWaiting);
    EXPECT_FALSE(h.cube(0, 0)->introAnimationWaiting);
}

// The check reads the selected level from the run state, not from the board that is loaded. That
// lets the test switch the hints on and off over one standing board, and look at the arrows of two
// cubes at once.
TEST_F(BoardConstruction, TheTutorialShowsOnTheFirstLevelOnly) {
    h.startLevel(16);
    const auto hintsShown = [&](bool shown) {
        EXPECT_EQ(game.tutorial.tutorialHand->activeSelf(), shown);
        EXPECT_EQ(game.tutorial.tutorialText->object().activeSelf(), shown);
        EXPECT_EQ(game.tutorial.tutorialArrow->activeSelf(), shown);
        EXPECT_EQ(h.cube(0, 2)->tutorialArrow->activeSelf(), shown);
        EXPECT_EQ(h.cube(1, 2)->tutorialArrow->activeSelf(), shown);
    };
    data::runState(h.engine()).selectedLevel = 1;
    game.checkTutorial();
    hintsShown(true);
    data::runState(h.engine()).selectedLevel = 16;
    game.checkTutorial();
    hintsShown(false);
}

// The game over panel is opened first, so that finding it closed afterwards proves that leaving
// closes it. The panels switch in the same call, while the old cubes are only marked and go with
// the next frame.
TEST_F(BoardConstruction, LeavingForTheLevelListDestroysTheBoardAndShowsTheListAtOnce) {
    h.startLevel(1);
    game.showGameOverPanel();
    game.goLevelPanel();
    EXPECT_FALSE(game.board.platformCubes.has_value());
    for (std::size_t i = 0; i < platform().childCount(); ++i) {
        EXPECT_TRUE(platform().child(i).markedForDestruction());
    }
    EXPECT_TRUE(game.navigation.levelObject->activeSelf());
    EXPECT_FALSE(game.navigation.gamePanel->activeSelf());
    EXPECT_FALSE(game.navigation.gameOverObject->activeSelf());
    EXPECT_FALSE(game.navigation.lobbyObject->activeSelf());
    h.frames(1);
    EXPECT_EQ(platform().childCount(), 0u);
}

}  // namespace

namespace {

TEST_F(BoardConstruction, OnlyCubesARemoverWillTakeAwayCarryItsMark) {
    h.startLevel(2);
    // Shown as the intro sequence would show it: the cubes start with their first frame.
    platform().setActive(true);
    h.frames(1);
    // A cube that is not there, a cube without a mark and a mark switched off all count as not
    // shown. The mark's own flag is read, so a hidden cube does not by itself make its mark count
    // as hidden.
    const auto markShown = [&](std::int32_t row, std::int32_t column) {
        board::Cube* cube = h.cube(row, column);
        const engine::SceneObject* mark = cube != nullptr ? cube->removerLinkMark.get() : nullptr;
        return mark != nullptr && mark->activeSelf();
    };
    EXPECT_TRUE(markShown(1, 0)) << "linked to the remover";
    EXPECT_FALSE(markShown(1, 1)) << "the remover itself";
    EXPECT_FALSE(markShown(0, 0)) << "an ordinary cube under a character";
    EXPECT_FALSE(markShown(0, 2)) << "linked to a bridge, not a remover";
}

}  // namespace

/*
 * Builds fixture levels in the preview scene and checks that the board shows the level without
 * playing it. PreviewStage starts a session, collects its log lines and runs one frame, in which
 * the board is built; the tests then read the cubes, characters and platform through LevelCreate.
 * Cubes and characters become children of the platform, and their waiting flags are not lifted, so
 * further frames leave them as they are. A level with a faulty cell yields a log line and no
 * board.
 */
#include "app/preview_session.h"
#include "board/board_messages.h"
#include "board/cube.h"
#include "engine/engine.h"
#include "player/player.h"
#include "preview/level_create.h"
#include "scene/game_scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Level 1 of the fixture holds every kind of cube, a character on an ordinary cube, a linked
// character, a cube linked to a bridge, one linked to a remover and an empty cell; it asks for the
// platform at (5, 2, -3) and characters turned 90 degrees. Level 2 has a malformed cell.
struct PreviewStage {
    // The log sink is added through the callback handed to the session, so messages written while
    // the level loads are collected too. The frame at the end is what starts the scene and builds
    // the board.
    explicit PreviewStage(std::int32_t level = 1, bool createPlayer = true, std::string_view pack = "preview") {
        engine::EngineConfig config;
        config.contentRoot = STEPFALL_CONTENT_DIR;
        config.levelPack = test::fixtures(pack);
        config.dataDir = dataDir.path();
        config.language = "English";
        session = std::make_unique<app::PreviewSession>(std::move(config), level, createPlayer, [this](engine::Engine& e) {
            e.log().addSink([this](std::string_view line) { lines.emplace_back(line); });
        });
        session->runFrame(DT);
    }

    preview::LevelCreate& levelCreate() { return *session->levelCreate(); }
    engine::SceneObject& platform() { return *levelCreate().platform.get(); }
    // Needs a built board: platformCubes is empty after a faulty level or a clear, and must not be
    // dereferenced then. An empty cell gives null.
    board::Cube* cube(std::int32_t row, std::int32_t column) { return levelCreate().platformCubes->at(row, column).get(); }

    std::vector<std::string> dump() {
        // Remembers how many lines were logged so far, so the result holds the printed board and
        // nothing from loading.
        const std::size_t before = lines.size();
        levelCreate().printCurrentLevel();
        return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
    }

    static constexpr float DT = 1.0f / 60.0f;
    // The session is declared last and so destroyed first. Its log sink writes to lines and its
    // configuration points into dataDir, so both have to outlive it.
    test::TempDir dataDir;
    std::vector<std::string> lines;
    std::unique_ptr<app::PreviewSession> session;
};

// A cell and what its cube must carry. shown is false for a cube that stays hidden until something
// it is linked to reveals it.
struct CellCase {
    std::int32_t row;
    std::int32_t column;
    const char* kind;
    std::int32_t health;
    bool shown;
};

class PreviewCells : public ::testing::TestWithParam<CellCase> {};

TEST_P(PreviewCells, EveryCubeHasTheOrdinaryLookButCarriesTheRecordOfItsOwnCode) {
    const CellCase& c = GetParam();
    PreviewStage s;
    board::Cube* cube = s.cube(c.row, c.column);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->object().name(), "o") << "made from the ordinary cube's template";
    EXPECT_EQ(cube->cubeInfo.kind(), c.kind);
    EXPECT_EQ(cube->cubeInfo.health, c.health);
    EXPECT_EQ(cube->object().activeSelf(), c.shown);
    EXPECT_EQ(cube->object().parent(), &s.platform());
    // Columns run along x and rows along negative z, so the cube at row 2, column 3 stands at (3,
    // 0, -2).
    EXPECT_EQ(cube->object().localPosition, engine::Vec3(static_cast<float>(c.column), 0.0f, static_cast<float>(-c.row)));
    EXPECT_EQ(cube->object().localRotationY, 0.0f);
}

// These are the 15 filled cells of the 4x4 level; row 3, column 2 is empty and has a test of its
// own. Kind d is the one with health 2, and the two linked cubes, at (1, 1) and (3, 0), are
// hidden.
INSTANTIATE_TEST_SUITE_P(
    Level1, PreviewCells,
    ::testing::Values(CellCase{0, 0, "o", 1, true}, CellCase{0, 1, "o", 1, true}, CellCase{0, 2, "f", 1, true},
                      CellCase{0, 3, "d", 2, true}, CellCase{1, 0, "b", 1, true}, CellCase{1, 1, "bc", 1, false},
                      CellCase{1, 2, "l", 1, true}, CellCase{1, 3, "n", 1, true}, CellCase{2, 0, "t", 1, true},
                      CellCase{2, 1, "td", 1, true}, CellCase{2, 2, "rm", 1, true}, CellCase{2, 3, "tm", 1, true},
                      CellCase{3, 0, "o", 1, false}, CellCase{3, 1, "o", 1, true}, CellCase{3, 3, "o", 1, true}),
    [](const ::testing::TestParamInfo<CellCase>& row) {
        return "Row" + std::to_string(row.param.row) + "Column" + std::to_string(row.param.column);
    });

TEST(Preview, CharactersStandAtHeightOneTurnedAsTheLevelSays) {
    PreviewStage s;
    auto& players = s.levelCreate().playerCubes;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]->object().localPosition, engine::Vec3(0.0f, 1.0f, 0.0f));
    // The second character is on row 3, column 0, hence z = -3. Both stand at height 1, not at the
    // 0.5 used in play.
    EXPECT_EQ(players[1]->object().localPosition, engine::Vec3(0.0f, 1.0f, -3.0f));
    EXPECT_EQ(players[0]->object().localRotationY, 90.0f);
    EXPECT_EQ(players[0]->pInfo.code, "p_01");
    EXPECT_EQ(players[1]->pInfo.code, "p_02-n_01") << "the whole cell code";
}

TEST(Preview, ALinkedCharacterStandsVisibleOnItsHiddenCubeAndKeepsNoLink) {
    PreviewStage s;
    player::Player& linked = *s.levelCreate().playerCubes[1];
    // The link in the code p_02-n_01 goes to the cube underneath, which is hidden by it; the
    // character drops it and stays visible.
    EXPECT_TRUE(linked.object().activeSelf());
    EXPECT_FALSE(linked.connectedCube);
    EXPECT_TRUE(linked.connectedCubeCode.empty());
    EXPECT_FALSE(s.cube(3, 0)->object().activeSelf()) << "the cube under it is hidden";
    EXPECT_TRUE(s.cube(3, 0)->cubeInfo.cubeConnected);
}

TEST(Preview, WithoutPlayersEveryCharacterCellShowsAnOrdinaryCube) {
    PreviewStage s(1, false);
    EXPECT_TRUE(s.levelCreate().playerCubes.empty());
    for (std::size_t i = 0; i < s.platform().childCount(); ++i) {
        EXPECT_EQ(s.platform().child(i).getComponent<player::Player>(), nullptr);
    }
    // One child for each filled cell, 16 - 1 = 15, with no characters added.
    EXPECT_EQ(s.platform().childCount(), 15u);
    EXPECT_EQ(s.cube(0, 0)->cubeInfo.kind(), "o");
    // The cube is an ordinary one, yet it keeps the full code of its cell, character and link
    // included.
    EXPECT_EQ(s.cube(3, 0)->cubeInfo.cubeRealCode, "p_02-n_01");
}

TEST(Preview, AnEmptyCellCreatesNothingAndThePlatformStaysWhereTheSceneStoodIt) {
    PreviewStage s;
    EXPECT_EQ(s.cube(3, 2), nullptr);
    EXPECT_EQ(s.platform().childCount(), 17u) << "15 cubes and 2 characters";
    // The level asks for (5, 2, -3), but the preview leaves the platform at the origin.
    EXPECT_EQ(s.platform().localPosition, engine::Vec3(0.0f));
    EXPECT_EQ(s.levelCreate().loadedLevel.width, 4);
    EXPECT_EQ(s.levelCreate().loadedLevel.height, 4);
}

TEST(Preview, NothingIsReleasedSoNoCharacterMovesAndNoTimerCountsDown) {
    PreviewStage s;
    for (int i = 0; i < 600; ++i) {
        engine::InputSnapshot input;
        // Presses the right key every 30 frames, 20 times in all, so a character that read input
        // would have moved.
        input.rightWentDown = i % 30 == 0;
        s.session->engine().setInput(input);
        s.session->runFrame(PreviewStage::DT);
    }
    EXPECT_EQ(s.levelCreate().playerCubes[0]->object().localPosition, engine::Vec3(0.0f, 1.0f, 0.0f));
    // The timer still shows its full 5 seconds after 600 frames, which is twice that time.
    EXPECT_EQ(s.cube(2, 3)->cubeInfo.timeRemain, 5.0f);
    EXPECT_TRUE(s.cube(0, 1)->introAnimationWaiting);
}

TEST(Preview, TheClearPlatformMessageClearsTheBoard) {
    PreviewStage s;
    s.session->engine().messages().send(board::CLEAR_PLATFORM_MESSAGE);
    // The lists are emptied as soon as the message is sent, while the platform's children are
    // checked after one more frame, once the destroyed objects are gone.
    EXPECT_FALSE(s.levelCreate().platformCubes.has_value());
    EXPECT_TRUE(s.levelCreate().playerCubes.empty());
    s.session->runFrame(PreviewStage::DT);
    EXPECT_EQ(s.platform().childCount(), 0u);
}

TEST(Preview, AFaultyCellIsReportedWhereItIsAndBuildsNothing) {
    PreviewStage s(2);
    // Positions inside a code count from 0, so in 'o_x1' the number field begins at position 2.
    // The whole log is compared, which also rules out a second report.
    EXPECT_EQ(s.lines, std::vector<std::string>{"Levels/2: row 1, column 1: 'o_x1': number field 'x1' at position 2 is not two digits"});
    // Another frame shows that the failed build is not tried again later.
    s.session->runFrame(PreviewStage::DT);
    EXPECT_EQ(s.platform().childCount(), 0u);
    EXPECT_FALSE(s.levelCreate().platformCubes.has_value());
}

TEST(Preview, RefusesAFourteenCharacterCodeWithoutItsCountdownMarkAsTheGameDoes) {
    // The code differs from a valid countdown in one character, the x at position 4, and the level
    // is refused as a whole, not built without that cell.
    PreviewStage s(16, true, "hostile");
    EXPECT_EQ(s.lines, std::vector<std::string>{"Levels/16: row 0, column 1: 'tm01x__30-b_01': position 4 is 'x', not '*': a "
                                                "code of 14 characters is a countdown with a link, and neither would act"});
    EXPECT_FALSE(s.levelCreate().platformCubes.has_value());
}

TEST(Preview, TheBoardPrintsInTheGamesDumpFormat) {
    PreviewStage s(1, false);
    const std::string rule(41, '*');
    // Each cell prints its kind and a blank, so rows end in a blank. An empty cell prints n just
    // as the cube of kind n does: the n in the second row is a cube, the one in the last row is
    // the gap at column 2.
    EXPECT_EQ(s.dump(), (std::vector<std::string>{rule, "o o f d ", "b bc l n ", "t td rm tm ", "o o n o ", rule}));
    EXPECT_EQ(s.levelCreate().getNumberOfLevel(), 2);
}

TEST(Preview, ByDefaultLevelOneIsShownWithItsCharacters) {
    test::TestEngine e(STEPFALL_CONTENT_DIR, "English", test::fixtures("preview"));
    // The templates come first, because the cubes are made from them when the board is built.
    scene::registerTemplates(*e);
    engine::SceneObject& platform = e->scene().createObject("platform");
    engine::SceneObject& main = e->scene().createObject("main");
    auto& levelCreate = main.addComponent<preview::LevelCreate>();
    // The platform has to be assigned before the first frame, since the new cubes are attached to
    // it.
    levelCreate.platform = platform.handle();
    e->scene().wake(platform);
    e->scene().wake(main);
    EXPECT_FALSE(levelCreate.platformCubes.has_value()) << "the board is built when the scene starts";
    // Waking alone builds nothing. The first frame starts the component, which then loads level 1
    // with its characters because neither setting was changed.
    e.runFrames(1);
    EXPECT_EQ(levelCreate.loadedLevel.levelNumber, 1);
    EXPECT_EQ(levelCreate.playerCubes.size(), 2u);
}

}  // namespace

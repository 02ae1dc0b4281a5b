// The character on real boards of the game scene, with the real rules answering its steps.
#include "player/player.h"

#include "board/cube.h"
#include "engine/mesh_renderer.h"
#include "game/game_script.h"
#include "player/player_messages.h"
#include "support/game_harness.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using test::GameHarness;
using Names = std::vector<std::string>;

// 1: one character at row 0, column 0 of a 3x3 board. 2: two characters on row 0, columns 0 and 2.
// 3: one character at row 0, column 2, and a 2-second timer cube at row 0, column 0.
std::filesystem::path pack() { return test::fixtures("player"); }

// Gives the frame of the first message with this name still in the trace. A result of 0 means it
// has not been sent, so the tests below can wait on the value becoming nonzero.
std::uint64_t firstFrameOf(const GameHarness& h, std::string_view name) {
    for (const auto& message : h.trace()) {
        if (message.name == name) {
            return message.frame;
        }
    }
    return 0;
}

TEST(PlayerScene, WalkingOffTheEdgeBreaksTheCubeLeftStandsForAMomentThenDropsAndEndsTheLevel) {
    GameHarness h(pack());
    h.startLevel(1);
    h.frames(1);
    // Held as an engine handle, so get() can be tested for null instead of leaving a raw pointer
    // to a destroyed character.
    engine::Handle<player::Player> character = h.game().board.playerCubes.at(0);
    ASSERT_NE(character.get(), nullptr);
    // Clearing the trace before the key press makes index 0 the first message caused by the step
    // itself.
    h.clearTrace();
    h.key(app::ScriptKey::Up);
    ASSERT_TRUE(h.framesUntil([&] { return character->falling; }, 120));
    const Names names = h.traceNames();
    const Names expected = test::messageNames(
        {player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE, player::SHOW_GAME_OVER_TEXT_MESSAGE});
    ASSERT_GE(names.size(), 3u);
    // Compares just the first three messages in order, so messages sent later in the same frames
    // don't fail the test.
    EXPECT_EQ(Names(names.begin(), names.begin() + 3), expected);
    EXPECT_EQ(h.cube(0, 0), nullptr) << "the cube it walked off broke";
    // Forward from row 0 leads to z = 1, one cell beyond the board. The height is still 0.5
    // because the drop has not begun.
    EXPECT_EQ(character->object().localPosition, engine::Vec3(0.0f, 0.5f, 1.0f));
    const std::uint64_t death = h.session().nextFrame();

    // Any height below 0.5 marks the first frame of the drop; the gap from the death frame is the
    // pause, about one second give or take three frames.
    ASSERT_TRUE(h.framesUntil([&] { return character->object().worldPosition().y < 0.5f; }, 300));
    const std::uint64_t drop = h.session().nextFrame();
    EXPECT_NEAR(static_cast<float>(drop - death) * GameHarness::DT, 1.0f, 3.0f * GameHarness::DT);
    EXPECT_EQ(firstFrameOf(h, player::GAME_OVER_PLAYER_FALLED_MESSAGE), 0u);

    // The game-over message has to come from the fall itself, one to two seconds after the drop
    // starts and with the character at least down to y = -10.
    ASSERT_TRUE(h.framesUntil([&] { return firstFrameOf(h, player::GAME_OVER_PLAYER_FALLED_MESSAGE) != 0; }, 600));
    const float afterDrop =
        static_cast<float>(firstFrameOf(h, player::GAME_OVER_PLAYER_FALLED_MESSAGE) - drop) * GameHarness::DT;
    EXPECT_GT(afterDrop, 1.0f);
    EXPECT_LT(afterDrop, 2.0f);
    EXPECT_LE(character->object().worldPosition().y, -10.0f);
}

TEST(PlayerScene, OneSwipeMovesEveryCharacterTheSameWayInTheSameFrames) {
    GameHarness h(pack());
    h.startLevel(2);
    h.frames(1);
    ASSERT_EQ(h.game().board.playerCubes.size(), 2u);
    engine::Handle<player::Player> first = h.game().board.playerCubes[0];
    engine::Handle<player::Player> second = h.game().board.playerCubes[1];
    // The swipe runs 60 to the right and 60 down, which is a step back, so both rows go from 0 to
    // 1 while columns 0 and 2 stay.
    h.swipe({640.0f, 360.0f}, {700.0f, 300.0f});
    ASSERT_TRUE(first->walking);
    ASSERT_TRUE(second->walking);
    // Comparing in every frame of the walk, and not just at the end, catches one character
    // starting or finishing a frame apart from the other.
    while (first->walking || second->walking) {
        EXPECT_EQ(first->walking, second->walking);
        EXPECT_EQ(first->object().localPosition.z, second->object().localPosition.z);
        h.frames(1);
    }
    EXPECT_EQ(first->pInfo.x, 1);
    EXPECT_EQ(first->pInfo.y, 0);
    EXPECT_EQ(second->pInfo.x, 1);
    EXPECT_EQ(second->pInfo.y, 2);
    EXPECT_FALSE(first->falling);
    EXPECT_FALSE(second->falling);
}

TEST(PlayerScene, ATimerRunningOutElsewhereLeavesACharacterThatHasNotMovedYet) {
    GameHarness h(pack());
    h.startLevel(3);
    h.frames(1);
    engine::Handle<player::Player> character = h.game().board.playerCubes.at(0);
    board::Cube* timer = h.cube(0, 0);
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->cubeInfo.isTimer);
    // 240 frames outlast the 2-second timer, so the cube is gone well before the checks.
    h.frames(4 * 60);
    EXPECT_EQ(h.cube(0, 0), nullptr) << "the timer cube ran out";
    ASSERT_NE(character.get(), nullptr);
    EXPECT_FALSE(character->falling) << "it stands on row 0, column 2";
}

TEST(PlayerScene, HidingEverythingFadesTheCharacterAndTakesEveryCubeWithoutGoingBack) {
    GameHarness h(pack());
    h.startLevel(1);
    h.frames(1);
    engine::Handle<player::Player> character = h.game().board.playerCubes.at(0);
    h.clearTrace();
    // Nothing here waits for a message, so the test runs a fixed 240 frames and then looks at the
    // board, the materials and the trace together.
    h.game().hideAllObjects();
    h.frames(4 * 60);
    for (std::int32_t row = 0; row < 3; ++row) {
        for (std::int32_t column = 0; column < 3; ++column) {
            EXPECT_EQ(h.cube(row, column), nullptr) << row << ", " << column;
        }
    }
    ASSERT_NE(character.get(), nullptr);
    // Reads the material each renderer draws with, so a fade that reached just some of the
    // character's renderers would fail.
    for (const auto& renderer : character->playerRenderers) {
        EXPECT_EQ(renderer->drawnMaterial()->color.a, 0.0f);
    }
    const Names names = h.traceNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), player::GO_GAME_TO_LEVEL_MESSAGE), 0);
    // A second call meets a board with its cubes already gone, and has to get through the empty
    // cells without a crash.
    h.game().hideAllObjects();
    h.frames(1);
}

}  // namespace

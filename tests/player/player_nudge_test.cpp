/*
 * Checks that a straight swipe makes the figure shake in place while the character, its queue and
 * the game rules see no step. The cases send one swipe each through press() at a given display
 * density, then follow the figure frame by frame until it rests again. A last test swipes
 * diagonally soon after a straight swipe, to show that the shake does not block a walk.
 */
#include "player/player.h"

#include "player/character_stage.h"
#include "player/player_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using test::CharacterStage;

constexpr engine::Vec2 ORIGIN{400.0f, 300.0f};
constexpr engine::Vec3 STANDING{1.0f, 0.5f, -1.0f};

struct NudgeCase {
    const char* name;
    engine::Vec2 swipe;
    // The same offset means less on a denser screen: at 2.5, a jitter of 15 comes to 6 per unit of
    // density and a swipe of 120 to 48.
    float density;
    bool nudges;
};

class PlayerNudge : public ::testing::TestWithParam<NudgeCase> {};

TEST_P(PlayerNudge, AStraightSwipeShakesTheFigureAndMovesNothing) {
    CharacterStage stage(STANDING);
    stage.engine->setDisplayDensity(GetParam().density);
    engine::SceneObject* figure = stage.player->figure.get();
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(figure->parent(), stage.character.get()) << "the looks hang under the character";
    stage.press(ORIGIN, ORIGIN + GetParam().swipe);
    EXPECT_EQ(stage.player->nudgeTime > 0.0f, GetParam().nudges);
    // The diagonal case walks, so the checks below would not hold for it.
    if (!GetParam().nudges) {
        return;
    }
    // The widest values are kept because the figure ends where it began; its final pose alone
    // could not show that it shook.
    float widestTurn = 0.0f;
    float widestSway = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        stage.frame();
        widestTurn = std::max(widestTurn, std::fabs(figure->localRotationY));
        widestSway = std::max(widestSway, std::fabs(figure->localPosition.x));
        // Checked in each frame, so a shift that is later undone is caught too.
        EXPECT_EQ(stage.character->localPosition, STANDING) << "frame " << frame;
    }
    EXPECT_GT(widestTurn, 10.0f) << "a shake one can see";
    EXPECT_GT(widestSway, 0.03f);
    EXPECT_FALSE(stage.player->walking);
    EXPECT_TRUE(stage.player->moveQueue.empty());
    EXPECT_TRUE(stage.messages->messages.empty()) << "no step, nothing for the rules";
    EXPECT_EQ(stage.player->nudgeTime, 0.0f);
    EXPECT_EQ(figure->localRotationY, 0.0f) << "it stands as it was";
    EXPECT_EQ(figure->localPosition, engine::Vec3(0.0f));
    EXPECT_EQ(stage.character->localRotationY, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerNudge,
                         ::testing::Values(NudgeCase{"straightUp", {0.0f, 300.0f}, 1.0f, true},
                                           NudgeCase{"straightSideways", {-300.0f, 2.0f}, 1.0f, true},
                                           NudgeCase{"aTap", {3.0f, -2.0f}, 1.0f, false},
                                           NudgeCase{"aDiagonalWalksInstead", {40.0f, 40.0f}, 1.0f, false},
                                           NudgeCase{"aJitterOnADenseScreen", {15.0f, 0.0f}, 2.5f, false},
                                           NudgeCase{"aStraightSwipeOnADenseScreen", {0.0f, -120.0f}, 2.5f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayerNudge, ADiagonalSwipeDuringTheNudgeStillWalksItsCell) {
    CharacterStage stage(STANDING);
    stage.press(ORIGIN, ORIGIN + engine::Vec2(0.0f, 200.0f));
    stage.frames(5);
    stage.press(ORIGIN, ORIGIN + engine::Vec2(40.0f, 40.0f));
    stage.walkToEnd();
    // Gives the shake time to finish after the walk, so that the turn can be compared with exactly
    // 0.
    stage.frames(30);
    EXPECT_EQ(stage.character->localPosition, STANDING + engine::Vec3(1.0f, 0.0f, 0.0f)) << "one cell right";
    EXPECT_EQ(stage.messages->count(player::BREAK_CUBE_MESSAGE), 1);
    EXPECT_EQ(stage.player->figure->localRotationY, 0.0f);
}

}  // namespace

/*
 * Plays boards in the game harness and checks the caps that appear at the first arrow press. The
 * helpers find the board's middle from its cubes and pick the cap furthest along a direction, so a
 * test can compare that cap with the step the player really took. A board must be running before
 * they are called. The tests follow the caps from that press until their time runs out or a
 * restart clears them.
 */
#include "game/arrow_key_marks.h"

#include "board/cube.h"
#include "engine/scene_object.h"
#include "game/game_script.h"
#include "hint_stage.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using test::GameHarness;

game::ArrowKeyMarks& marksOf(GameHarness& h) { return *h.game().object().getComponent<game::ArrowKeyMarks>(); }

// The middle of the box around the cubes, not their average: cubes at x 0, 1 and 4 give 2.
// Starting low at the largest float and high at the lowest lets the first cube set both.
engine::Vec3 boardCentre(GameHarness& h) {
    engine::Vec3 low(std::numeric_limits<float>::max());
    engine::Vec3 high(std::numeric_limits<float>::lowest());
    h.game().board.platformCubes->forEachCube([&](board::Cube& cube) {
        low = glm::min(low, cube.object().localPosition);
        high = glm::max(high, cube.object().localPosition);
    });
    return (low + high) * 0.5f;
}

// The cap lying furthest along `way` from the board's middle.
const engine::SceneObject* capToward(GameHarness& h, engine::Vec3 way) {
    const engine::Vec3 centre = boardCentre(h);
    const engine::SceneObject* furthest = nullptr;
    float best = std::numeric_limits<float>::lowest();
    for (const auto& handle : marksOf(h).marks()) {
        const engine::SceneObject* cap = handle.get();
        // A cap that is gone scores exactly best, so the strict comparison below passes over it
        // without touching the null pointer.
        const float along = cap != nullptr ? glm::dot(cap->localPosition - centre, way) : best;
        if (along > best) {
            best = along;
            furthest = cap;
        }
    }
    return furthest;
}

// The turn that points a cap's arrow right on the screen, as the Right key's arrow points.
constexpr float SCREEN_RIGHT_TURN = 135.0f;

TEST(ArrowKeyMarks, TheFirstArrowPressStandsACapAtEachDiagonalWhereItsKeyWalksThenTheyGo) {
    GameHarness h;
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(2));
    EXPECT_TRUE(marksOf(h).marks().empty()) << "none before a key is pressed";
    const engine::Vec3 before = h.player()->object().localPosition;
    h.key(app::ScriptKey::Right);
    ASSERT_EQ(marksOf(h).marks().size(), 4u);
    for (const auto& cap : marksOf(h).marks()) {
        ASSERT_NE(cap.get(), nullptr);
        EXPECT_NE(cap->parent(), h.game().board.platform.get()) << "beside the board, which the camera frames alone";
    }
    // The step has to end first, or the difference below would be measured to a point on the way.
    ASSERT_TRUE(h.framesUntil([&] { return !stage.anyoneMoving(); }));
    const engine::Vec3 walked = h.player()->object().localPosition - before;
    ASSERT_GT(glm::length(walked), 0.5f);
    // Height is dropped so that a rise or fall in the step does not tilt the direction the caps
    // are compared along.
    const engine::SceneObject* cap = capToward(h, glm::normalize(engine::Vec3(walked.x, 0.0f, walked.z)));
    ASSERT_NE(cap, nullptr);
    EXPECT_FLOAT_EQ(cap->localRotationY, SCREEN_RIGHT_TURN) << "the cap where Right walks shows the Right key's arrow";

    // Rounding up and adding one frame steps past the end: a quotient of 10.2 gives 12 frames.
    h.frames(static_cast<int>(std::ceil(marksOf(h).showSeconds / GameHarness::DT)) + 1);
    EXPECT_TRUE(marksOf(h).marks().empty()) << "gone after a few seconds";
    EXPECT_EQ(h.engine().scene().find("arrowKeyMark"), nullptr);
    h.key(app::ScriptKey::Left);
    EXPECT_TRUE(marksOf(h).marks().empty()) << "once a run: the player has seen them";
}

// The press in the lobby must not use up the run's one showing.
TEST(ArrowKeyMarks, AnArrowPressedWhereNoBoardPlaysShowsNoneAndTheFirstOnABoardDoes) {
    GameHarness h;
    h.key(app::ScriptKey::Right);
    h.frames(2);
    EXPECT_TRUE(marksOf(h).marks().empty()) << "on the lobby";
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(2));
    h.key(app::ScriptKey::Up);
    EXPECT_EQ(marksOf(h).marks().size(), 4u);
}

// A restart clears the board and takes the caps with it; nothing is left pointing at them.
TEST(ArrowKeyMarks, ARestartTakesTheCapsAway) {
    GameHarness h;
    test::HintStage stage(h);
    ASSERT_TRUE(stage.start(2));
    h.key(app::ScriptKey::Right);
    ASSERT_EQ(marksOf(h).marks().size(), 4u);
    h.game().restartGame();
    h.frames(2);
    EXPECT_TRUE(marksOf(h).marks().empty());
}

}  // namespace

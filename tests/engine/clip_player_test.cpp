/*
 * Checks that a clip player moves its object along an animation clip's curves as game time passes.
 * Tests add clips under names, start one, step the engine by fixed frames, and read the object's
 * local position and the player's state. They cover the wrap modes at a clip's end, restarting and
 * stopping, and what happens when a name is unknown, reused or emptied while in use.
 */
#include "engine/clip_player.h"

#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float DT = 0.25f;
constexpr float EPSILON = 1e-5f;

// y rises in a straight line from 0 at time 0 to 1 at time 1.
std::shared_ptr<engine::AnimationClip> riseClip(engine::WrapMode mode) {
    engine::AnimationCurve curve;
    // What addKey returns tells moveKey which key to rewrite. Both keys get slopes of 1, the rise
    // of 1 over a time of 1, so y equals the time anywhere on the curve.
    curve.moveKey(curve.addKey(0.0f, 0.0f), engine::Keyframe{0.0f, 0.0f, 1.0f, 1.0f});
    curve.moveKey(curve.addKey(1.0f, 1.0f), engine::Keyframe{1.0f, 1.0f, 1.0f, 1.0f});
    auto clip = std::make_shared<engine::AnimationClip>("rise");
    clip->wrapMode = mode;
    clip->setCurve(engine::AnimatedProperty::LocalPositionY, std::move(curve));
    return clip;
}

struct ClipPlayerTest : ::testing::Test {
    ClipPlayerTest() {
        // The x and z values are not 0, so a player that wrote components without a curve would be
        // noticed.
        owner.localPosition = {3.0f, 0.0f, -2.0f};
        engine->scene().wake(owner);
    }

    test::TestEngine engine;
    engine::SceneObject& owner = engine->scene().createObject("cube");
    engine::ClipPlayer& player = owner.addComponent<engine::ClipPlayer>();
};

TEST_F(ClipPlayerTest, PlayingWritesOnlyTheBoundComponentsOfItsObject) {
    player.addClip(riseClip(engine::WrapMode::Once), "rise");
    ASSERT_TRUE(player.play("rise"));
    engine.runFrames(2, DT);
    EXPECT_NEAR(owner.localPosition.y, 0.5f, EPSILON);
    EXPECT_EQ(owner.localPosition.x, 3.0f);
    EXPECT_EQ(owner.localPosition.z, -2.0f);
    EXPECT_EQ(player.currentTime(), 0.5f);
    EXPECT_EQ(player.currentClip(), "rise");
}

TEST_F(ClipPlayerTest, AOneShotStopsOnItsLastPose) {
    player.addClip(riseClip(engine::WrapMode::Once), "rise");
    player.play("rise");
    engine.runFrames(3, DT);
    EXPECT_TRUE(player.isPlaying());
    // The first of these frames takes the time from 0.75 to 1.05. It must be held at the end,
    // giving y exactly 1.0 and no value beyond it.
    engine.runFrames(2, 0.3f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(owner.localPosition.y, 1.0f) << "the frame past the end lands on the end";
    // No pose gives 7, so a player that still wrote after stopping would overwrite it.
    owner.localPosition.y = 7.0f;
    engine.runFrames(1, DT);
    EXPECT_EQ(owner.localPosition.y, 7.0f) << "a stopped player leaves the object alone";
}

TEST_F(ClipPlayerTest, PingPongGoesToTheEndAndBackForever) {
    player.addClip(riseClip(engine::WrapMode::PingPong), "rise");
    player.play("rise");
    // One trip up and back takes 2 seconds, or eight frames. At time 1.25 the pose is that of 2 -
    // 1.25 = 0.75.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f};
    for (const float y : expected) {
        engine.runFrames(1, DT);
        EXPECT_NEAR(owner.localPosition.y, y, EPSILON) << "at " << player.currentTime();
    }
    // 400 frames are 100 seconds, or 50 further round trips, after which it must still be playing.
    engine.runFrames(400, DT);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(ClipPlayerTest, PlayStartsOverFromTimeZero) {
    player.addClip(riseClip(engine::WrapMode::Loop), "rise");
    player.play("rise");
    engine.runFrames(3, DT);
    // Playing the clip that is already running resets the time at once, before another frame runs.
    player.play("rise");
    EXPECT_EQ(player.currentTime(), 0.0f);
    engine.runFrames(1, DT);
    EXPECT_NEAR(owner.localPosition.y, 0.25f, EPSILON);
}

TEST_F(ClipPlayerTest, AClipAddedUnderANameInUseReplacesTheEarlierOne) {
    player.addClip(riseClip(engine::WrapMode::Once), "move");
    auto replacement = std::make_shared<engine::AnimationClip>("slide");
    engine::AnimationCurve slide;
    slide.addKey(0.0f, 10.0f);
    slide.addKey(1.0f, 10.0f);
    replacement->setCurve(engine::AnimatedProperty::LocalPositionX, std::move(slide));
    // The name given here is the key, not the clip's own name "slide", so this takes the place of
    // the clip stored under "move".
    player.addClip(replacement, "move");

    EXPECT_EQ(player.clip("move"), replacement);
    player.play("move");
    engine.runFrames(1, DT);
    EXPECT_EQ(owner.localPosition.x, 10.0f);
    EXPECT_EQ(owner.localPosition.y, 0.0f) << "the earlier clip's curve is gone";
}

TEST_F(ClipPlayerTest, AnUnknownNameChangesNothing) {
    player.addClip(riseClip(engine::WrapMode::Loop), "rise");
    player.play("rise");
    engine.runFrames(1, DT);
    // A failed play must leave the running clip, its state and its time of 0.25 untouched.
    EXPECT_FALSE(player.play("fall"));
    EXPECT_EQ(player.currentClip(), "rise");
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.currentTime(), 0.25f);
}

TEST_F(ClipPlayerTest, StopLeavesTheObjectWhereItWas) {
    player.addClip(riseClip(engine::WrapMode::Loop), "rise");
    player.play("rise");
    engine.runFrames(2, DT);
    player.stop();
    engine.runFrames(2, DT);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(owner.localPosition.y, 0.5f, EPSILON);
}

TEST_F(ClipPlayerTest, EmptyingThePlayingNameStopsThePlayer) {
    player.addClip(riseClip(engine::WrapMode::Loop), "rise");
    player.play("rise");
    engine.runFrames(1, DT);
    // A null clip empties the name. The frame that follows gives the player the chance to notice
    // before its state is checked.
    player.addClip(nullptr, "rise");
    engine.runFrames(1, DT);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.play("rise"));
}

}  // namespace

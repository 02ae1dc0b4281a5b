/*
 * Checks the animator component, which records the triggers it is given and measures how long the
 * latest motion has been running. Triggers count at once, while motion time grows only as the
 * engine runs frames with the owner active.
 */
#include "engine/animator.h"

#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A quarter is exact in binary, so sums such as 0.75 can be compared with EXPECT_EQ.
constexpr float DT = 0.25f;

struct AnimatorTest : ::testing::Test {
    // The body runs after the members below are initialised, so the animator is already attached
    // when the owner is woken.
    AnimatorTest() { engine->scene().wake(owner); }

    test::TestEngine engine;
    engine::SceneObject& owner = engine->scene().createObject("character");
    engine::Animator& animator = owner.addComponent<engine::Animator>();
};

TEST_F(AnimatorTest, EveryTriggerIsKeptInOrderAndTheLastOneIsPlaying) {
    EXPECT_EQ(animator.currentMotion(), "");
    animator.setTrigger("walk");
    animator.setTrigger("fall");
    animator.setTrigger("walk");
    EXPECT_EQ(animator.currentMotion(), "walk");
    EXPECT_EQ(animator.triggerHistory(), (std::vector<std::string>{"walk", "fall", "walk"}));
}

TEST_F(AnimatorTest, MotionTimeCountsGameTimeFromTheLastTrigger) {
    animator.setTrigger("walk");
    engine.runFrames(3, DT);
    EXPECT_EQ(animator.motionTime(), 0.75f);
    animator.setTrigger("walk");
    EXPECT_EQ(animator.motionTime(), 0.0f) << "the same trigger again starts the motion over";
    engine.runFrames(1, DT);
    EXPECT_EQ(animator.motionTime(), 0.25f);
}

// The two inactive frames add nothing. After reactivation two frames give 2 * 0.25 = 0.5, so the
// waiting time is not made up.
TEST_F(AnimatorTest, AnInactiveCharacterStillTakesTriggersButItsMotionWaits) {
    owner.setActive(false);
    animator.setTrigger("wakeUp");
    engine.runFrames(2, DT);
    EXPECT_EQ(animator.currentMotion(), "wakeUp");
    EXPECT_EQ(animator.motionTime(), 0.0f);
    owner.setActive(true);
    engine.runFrames(2, DT);
    EXPECT_EQ(animator.motionTime(), 0.5f);
}

}  // namespace

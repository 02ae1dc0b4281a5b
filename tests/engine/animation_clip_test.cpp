/*
 * Checks how an animation clip turns playing time into a time on its curves, and how it gets its
 * length from them. The wrap table uses a clip of length 2; the single tests cover several curves,
 * a replaced curve and a clip without keys.
 */
#include "engine/animation_clip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float EPSILON = 1e-5f;

// Builds a curve with keys at 0 and endTime. The tests here use only its length, so the values do
// not matter.
engine::AnimationCurve rampTo(float endTime) {
    engine::AnimationCurve curve;
    curve.addKey(0.0f, 0.0f);
    curve.addKey(endTime, 1.0f);
    return curve;
}

struct WrapCase {
    std::string name;
    engine::WrapMode mode;
    float playingTime;
    float expected;
};

class ClipWrap : public ::testing::TestWithParam<WrapCase> {};

// In PingPong a full trip is twice the length, here 4. A playing time of 7 leaves 3 after one
// trip, which lies on the way back, so the result is 4 - 3 = 1. Exactly at the end the modes
// differ: Loop gives 0, PingPong gives 2. A negative time gives 0.
TEST_P(ClipWrap, PlayingTimeFallsWhereTheWrapModeSays) {
    const WrapCase& row = GetParam();
    engine::AnimationClip clip("bob");
    clip.wrapMode = row.mode;
    clip.setCurve(engine::AnimatedProperty::LocalPositionY, rampTo(2.0f));
    EXPECT_NEAR(clip.wrapTime(row.playingTime), row.expected, EPSILON);
}

// A clip of length 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClipWrap,
    ::testing::Values(
        WrapCase{"OnceInside", engine::WrapMode::Once, 0.5f, 0.5f},
        WrapCase{"OnceHoldsTheEnd", engine::WrapMode::Once, 7.0f, 2.0f},
        WrapCase{"LoopInside", engine::WrapMode::Loop, 1.5f, 1.5f},
        WrapCase{"LoopPastTheEnd", engine::WrapMode::Loop, 2.5f, 0.5f},
        WrapCase{"LoopAtTheEndStartsOver", engine::WrapMode::Loop, 2.0f, 0.0f},
        WrapCase{"PingPongForward", engine::WrapMode::PingPong, 1.5f, 1.5f},
        WrapCase{"PingPongAtTheEnd", engine::WrapMode::PingPong, 2.0f, 2.0f},
        WrapCase{"PingPongJustPastTheEndComesBack", engine::WrapMode::PingPong, 2.5f, 1.5f},
        WrapCase{"PingPongBackAtTheStart", engine::WrapMode::PingPong, 4.0f, 0.0f},
        WrapCase{"PingPongSecondTripForward", engine::WrapMode::PingPong, 4.5f, 0.5f},
        WrapCase{"PingPongSecondTripBack", engine::WrapMode::PingPong, 7.0f, 1.0f},
        WrapCase{"BeforeTheStart", engine::WrapMode::PingPong, -1.0f, 0.0f}),
    [](const auto& row) { return row.param.name; });

// The shorter curve is set last, so the length must be the maximum and not that of the latest
// curve.
TEST(AnimationClip, LengthIsTheLastKeyOverAllCurves) {
    engine::AnimationClip clip;
    EXPECT_EQ(clip.length(), 0.0f);
    clip.setCurve(engine::AnimatedProperty::LocalPositionX, rampTo(1.5f));
    clip.setCurve(engine::AnimatedProperty::LocalPositionZ, rampTo(0.5f));
    EXPECT_EQ(clip.length(), 1.5f);
    EXPECT_EQ(clip.wrapTime(1.0f), 1.0f) << "an empty clip and a clip's start both sit at 0";
}

// The length drops from 3 to 1, so it follows the curves now bound and does not remember an
// earlier maximum.
TEST(AnimationClip, SettingACurveForABoundPropertyReplacesIt) {
    engine::AnimationClip clip;
    clip.setCurve(engine::AnimatedProperty::LocalPositionY, rampTo(3.0f));
    clip.setCurve(engine::AnimatedProperty::LocalPositionY, rampTo(1.0f));
    ASSERT_EQ(clip.curves().size(), 1u);
    EXPECT_EQ(clip.length(), 1.0f);
}

// With length 0 there is no period to wrap by, so the result has to be 0 and not the outcome of a
// division by zero.
TEST(AnimationClip, AClipWithoutKeysStaysAtItsStart) {
    engine::AnimationClip clip;
    clip.wrapMode = engine::WrapMode::PingPong;
    EXPECT_EQ(clip.wrapTime(3.0f), 0.0f);
}

}  // namespace

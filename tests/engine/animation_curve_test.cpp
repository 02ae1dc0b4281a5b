/*
 * Checks an animation curve in two parts: its value at a given time, and the upkeep of its keys.
 * Values come from a cubic Hermite segment between two neighbouring keys and are compared with
 * results worked out by hand. Keys stay sorted by time, so adding or moving one can shift the
 * index of others, and both calls return the new index or -1 when refused. Added keys have
 * tangents computed from their neighbours; a moved key keeps the tangents it was given.
 */
#include "engine/animation_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float EPSILON = 1e-5f;

// Builds a curve with exactly the tangents listed. addKey takes only time and value and computes
// the tangents itself, so each key is then moved onto its own time with the wanted tangents, which
// later neighbours no longer change. The times must differ: a repeated one makes addKey return -1,
// and moveKey refuses that index, so the key would be lost without notice.
engine::AnimationCurve curveOf(const std::vector<engine::Keyframe>& keys) {
    engine::AnimationCurve curve;
    for (const engine::Keyframe& key : keys) {
        curve.moveKey(curve.addKey(key.time, key.value), key);
    }
    return curve;
}

// The four numbers of a key are time, value, inTangent and outTangent, in that order.
struct EvaluateCase {
    std::string name;
    std::vector<engine::Keyframe> keys;
    float time;
    float expected;
};

class CurveEvaluate : public ::testing::TestWithParam<EvaluateCase> {};

// For SecondSegment at time 2 the keys are (1,1) and (3,-1), so s = 0.5 and h00 = h01 = 0.5, which
// gives 0.5 - 0.5 = 0. Outside the keys the nearest key's value holds, whatever its tangent.
TEST_P(CurveEvaluate, MatchesTheHermiteValueWorkedOutByHand) {
    const EvaluateCase& row = GetParam();
    EXPECT_NEAR(curveOf(row.keys).evaluate(row.time), row.expected, EPSILON);
}

// Worked by hand with s = (t - t0) / span:
//   h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2
//   value = h00 v0 + h10 span out0 + h01 v1 + h11 span in1
INSTANTIATE_TEST_SUITE_P(
    Rows, CurveEvaluate,
    ::testing::Values(
        // Flat tangents ease in and out: halfway is halfway.
        EvaluateCase{"FlatTangentsHalfway", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
        // s = 0.25: h01 = 0.15625.
        EvaluateCase{"FlatTangentsQuarter", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
        // span 2, s = 0.25: h10 = 0.140625, h01 = 0.15625 -> 0.140625 * 2 * 2 + 0.15625 = 0.71875.
        EvaluateCase{"OutTangentScaledByTheInterval", {{0, 0, 0, 2}, {2, 1, 0, 0}}, 0.5f, 0.71875f},
        // span 2, s = 0.75: h01 = 0.84375, h11 = -0.140625 -> 0.84375 - 0.140625 * 2 * 3 = 0.
        EvaluateCase{"InTangentOfTheRightKey", {{0, 0, 0, 0}, {2, 1, 3, 0}}, 1.5f, 0.0f},
        // Tangents equal to the chord's slope make a straight line: 1 + (3 - 1) * 0.3.
        EvaluateCase{"LinearTangentsAreAStraightLine", {{1, 1, 0, 2}, {2, 3, 2, 0}}, 1.3f, 1.6f},
        // The left key's inTangent and the right key's outTangent play no part in the segment.
        EvaluateCase{"OnlyTheFacingTangentsCount", {{0, 0, 99, 0}, {1, 1, 0, -99}}, 0.5f, 0.5f},
        EvaluateCase{"SecondSegment", {{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, 0, 0}}, 2.0f, 0.0f},
        EvaluateCase{"OnAKey", {{0, 0, 0, 5}, {1, 4, 5, 5}, {2, 0, 0, 0}}, 1.0f, 4.0f},
        EvaluateCase{"BeforeTheFirstKeyHoldsItsValue", {{1, 2, 0, 7}, {2, 5, 0, 0}}, -3.0f, 2.0f},
        EvaluateCase{"AfterTheLastKeyHoldsItsValue", {{1, 2, 0, 0}, {2, 5, 7, 0}}, 9.0f, 5.0f},
        EvaluateCase{"LoneKeyEverywhere", {{1, 4, 0, 0}}, 0.0f, 4.0f},
        EvaluateCase{"NoKeysIsZero", {}, 1.0f, 0.0f}),
    [](const auto& row) { return row.param.name; });

// The keys arrive as 2, 0, 1, 3. Time 0 goes in front of 2 and time 1 between them, hence the
// indices 0, 0, 1, 3. Each value is ten times its time, so the loop also notices a value that got
// separated from its time.
TEST(AnimationCurve, KeysAreKeptInTimeOrderAndAddKeyReturnsWhereTheKeyWent) {
    engine::AnimationCurve curve;
    EXPECT_EQ(curve.addKey(2.0f, 20.0f), 0);
    EXPECT_EQ(curve.addKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.addKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.addKey(3.0f, 30.0f), 3);
    ASSERT_EQ(curve.length(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curve.key(i).time, static_cast<float>(i));
        EXPECT_EQ(curve.key(i).value, 10.0f * static_cast<float>(i));
    }
}

// The key that was there first stays as it is; the second value of 5 is dropped, not merged or
// written over it.
TEST(AnimationCurve, AKeyAtATimeAlreadyTakenIsRefused) {
    engine::AnimationCurve curve;
    curve.addKey(1.0f, 1.0f);
    EXPECT_EQ(curve.addKey(1.0f, 5.0f), -1);
    EXPECT_EQ(curve.length(), 1u);
    EXPECT_EQ(curve.key(0).value, 1.0f);
}

// Follows the tangents as the curve grows from one key to three. Each new key changes those of its
// neighbours, so they cannot be fixed at the moment a key is added.
TEST(AnimationCurve, AddedKeysGetSmoothTangentsRecomputedAsNeighboursArrive) {
    engine::AnimationCurve curve;
    curve.addKey(0.0f, 0.0f);
    EXPECT_EQ(curve.key(0).outTangent, 0.0f) << "a lone key is flat";
    curve.addKey(3.0f, 2.0f);
    EXPECT_NEAR(curve.key(0).outTangent, 2.0f / 3.0f, EPSILON) << "ends take the slope to their one neighbour";
    EXPECT_NEAR(curve.key(1).inTangent, 2.0f / 3.0f, EPSILON);
    curve.addKey(1.0f, 2.0f);
    // Keys (0,0) (1,2) (3,2): the middle takes the slope between its neighbours, (2 - 0) / (3 - 0).
    const std::vector<float> expected{2.0f, 2.0f / 3.0f, 0.0f};
    // The new end slopes are (2 - 0) / (1 - 0) = 2 on the left and (2 - 2) / (3 - 1) = 0 on the
    // right. In and out tangents are equal at a smooth key.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(curve.key(i).inTangent, expected[static_cast<std::size_t>(i)], EPSILON) << "key " << i;
        EXPECT_NEAR(curve.key(i).outTangent, expected[static_cast<std::size_t>(i)], EPSILON) << "key " << i;
    }
}

// Moves the first key past the two others. Its index changes from 0 to 2 and the others each move
// down by one, so indices held from before the call are out of date.
TEST(AnimationCurve, MoveKeyReplacesTheKeyKeepsItsTangentsAndReturnsItsNewPlace) {
    engine::AnimationCurve curve;
    curve.addKey(0.0f, 0.0f);
    curve.addKey(1.0f, 1.0f);
    curve.addKey(2.0f, 0.0f);
    EXPECT_EQ(curve.moveKey(0, engine::Keyframe{3.0f, 5.0f, 1.5f, -1.5f}), 2);
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.key(0).time, 1.0f);
    const engine::Keyframe moved = curve.key(2);
    EXPECT_EQ(moved.time, 3.0f);
    EXPECT_EQ(moved.value, 5.0f);
    EXPECT_EQ(moved.inTangent, 1.5f);
    EXPECT_EQ(moved.outTangent, -1.5f);
    // The smooth key beside it follows: (2,0) now lies between (1,1) and (3,5), slope (5 - 1) / (3 - 1).
    EXPECT_NEAR(curve.key(1).outTangent, 2.0f, EPSILON);
    // The new neighbour would give a smooth key at time 3 the slope (5 - 0) / (4 - 2) = 2.5; the
    // moved key stays at -1.5.
    EXPECT_EQ(curve.addKey(4.0f, 5.0f), 3);
    EXPECT_EQ(curve.key(2).outTangent, -1.5f) << "a moved key's tangents are its own from then on";
}

// With two keys, index 2 is the first one out of range. A refused move leaves the curve unchanged,
// which the value of key 0 confirms.
TEST(AnimationCurve, MoveKeyRefusesABadIndexOrATakenTime) {
    engine::AnimationCurve curve;
    curve.addKey(0.0f, 0.0f);
    curve.addKey(1.0f, 1.0f);
    EXPECT_EQ(curve.moveKey(2, engine::Keyframe{5.0f, 0.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.moveKey(-1, engine::Keyframe{5.0f, 0.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.moveKey(0, engine::Keyframe{1.0f, 9.0f, 0.0f, 0.0f}), -1);
    EXPECT_EQ(curve.key(0).value, 0.0f);
    // The check for a taken time must leave out the key being moved, otherwise a key's value could
    // not be changed in place, and curveOf relies on that.
    EXPECT_EQ(curve.moveKey(0, engine::Keyframe{0.0f, 9.0f, 0.0f, 0.0f}), 0) << "its own time is free";
    EXPECT_EQ(curve.key(0).value, 9.0f);
}

TEST(AnimationCurve, AnIndexOutOfRangeReadsAsAZeroKey) {
    engine::AnimationCurve curve;
    curve.addKey(1.0f, 4.0f);
    // On a curve with one key, index 1 is just past the end and -1 is what a refused addKey
    // returns.
    for (const int index : {-1, 1, 100}) {
        const engine::Keyframe key = curve.key(index);
        EXPECT_EQ(key.time, 0.0f);
        EXPECT_EQ(key.value, 0.0f);
    }
}

}  // namespace

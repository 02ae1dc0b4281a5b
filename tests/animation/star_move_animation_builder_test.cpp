/*
 * Builds stars in a test engine and checks the random paths that StarMoveAnimationBuilder writes
 * into the clip of a ClipPlayer. StarStage seeds the engine's random source, puts each star at
 * START and wakes the scene; clipOf, curveOf, times and values then take the built clip apart for
 * comparison. Settings have to be changed between addStar and wakeAll, because waking the scene is
 * what builds the path. Some tests read the keys, others run frames and look at where the object
 * ends up.
 */
#include "animation/star_move_animation_builder.h"
#include "engine/animation_clip.h"
#include "engine/clip_player.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Shared by the stage and by the generator that replays its draws, so both give the same sequence.
constexpr std::uint32_t SEED = 1234u;
// Three different coordinates, none of them zero, so that a curve bound to the wrong axis or
// starting at the origin fails the comparisons.
const engine::Vec3 START{2.0f, -3.0f, 4.5f};

struct StarStage {
    // The member e is declared last but is constructed before this body runs. Seeding here, before
    // a star exists, puts the first build at the start of the sequence.
    StarStage() { e->random().seed(SEED); }

    // The position is set before the scene wakes, since the path's first key is taken from it. The
    // builder is returned by reference so that a test can still change its flags.
    animation::StarMoveAnimationBuilder& addStar(const std::string& name, bool withPlayer = true) {
        engine::SceneObject& star = e->scene().createObject(name);
        star.localPosition = START;
        if (withPlayer) {
            star.addComponent<engine::ClipPlayer>();
        }
        return star.addComponent<animation::StarMoveAnimationBuilder>();
    }

    // Wakes the root objects in their order and runs one frame. When it returns, both builds of a
    // star's first activation are done, which the replaying test counts on.
    void wakeAll() {
        for (std::size_t i = 0; i < e->scene().rootCount(); ++i) {
            e->scene().wake(e->scene().root(i));
        }
        e.runFrames(1);
    }

    test::TestEngine e;
};

// Returns the first curve bound to the property. The reference points into the clip, so the clip
// must outlive it.
const engine::AnimationCurve& curveOf(const engine::AnimationClip& clip, engine::AnimatedProperty property) {
    for (const engine::CurveBinding& binding : clip.curves()) {
        if (binding.property == property) {
            return binding.curve;
        }
    }
    // ADD_FAILURE marks the test as failed but lets it run on, so a curve must still be returned;
    // a static one stays valid after the call.
    static const engine::AnimationCurve none;
    ADD_FAILURE() << "no curve bound to the property";
    return none;
}

// Needs a star that was added with a player, because the component pointer is used without a
// check.
std::shared_ptr<const engine::AnimationClip> clipOf(const animation::StarMoveAnimationBuilder& star) {
    const auto* player = star.object().getComponent<engine::ClipPlayer>();
    return player->clip(animation::StarMoveAnimationBuilder::STAR_CLIP_NAME);
}

// Key times in key order, so that one comparison with a vector checks the times and the number of
// keys together.
std::vector<float> times(const engine::AnimationCurve& curve) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(curve.length()); ++i) {
        out.push_back(curve.key(i).time);
    }
    return out;
}

std::vector<float> values(const engine::AnimationCurve& curve) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(curve.length()); ++i) {
        out.push_back(curve.key(i).value);
    }
    return out;
}

TEST(StarMove, WithoutRandomTimesTheKeysLieAtTheirSettingsAndTheXKeysInBetweenArriveAtSlopeOne) {
    StarStage s;
    auto& star = s.addStar("star");
    star.randomFrameRate = false;
    s.wakeAll();
    const auto clip = clipOf(star);
    ASSERT_NE(clip, nullptr);
    const auto& cx = curveOf(*clip, engine::AnimatedProperty::LocalPositionX);
    const auto& cy = curveOf(*clip, engine::AnimatedProperty::LocalPositionY);
    const auto& cz = curveOf(*clip, engine::AnimatedProperty::LocalPositionZ);
    EXPECT_EQ(times(cx), (std::vector<float>{0, 16, 32, 64}));
    EXPECT_EQ(times(cy), (std::vector<float>{0, 16, 32, 64}));
    EXPECT_EQ(values(cz), std::vector<float>{START.z}) << "z holds one key: it never changes";
    EXPECT_EQ(cx.key(0).value, START.x);
    EXPECT_EQ(cy.key(0).value, START.y);
    // The limit holds from key to key, not from the start: after three steps of up to 100 the last
    // key may lie as far as 300 from START on an axis.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_LE(std::abs(cx.key(i).value - cx.key(i - 1).value), 100.0f) << "a step of at most 100, key " << i;
        EXPECT_LE(std::abs(cy.key(i).value - cy.key(i - 1).value), 100.0f) << "key " << i;
    }
    // Only the two inner keys are looked at; the first and last keys have a neighbour on one side
    // only.
    for (int i : {1, 2}) {
        EXPECT_EQ(cx.key(i).inTangent, 1.0f) << "x key " << i;
        EXPECT_EQ(cx.key(i).outTangent, 0.0f) << "x key " << i;
        EXPECT_EQ(cy.key(i).inTangent, cy.key(i).outTangent) << "the y keys keep their smooth tangents, key " << i;
    }
    EXPECT_EQ(clip->wrapMode, engine::WrapMode::PingPong);
    const auto* player = star.object().getComponent<engine::ClipPlayer>();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->currentClip(), animation::StarMoveAnimationBuilder::STAR_CLIP_NAME);
}

TEST(StarMove, TheFirstActivationBuildsTwiceAndTheSecondPathPlays) {
    StarStage s;
    auto& star = s.addStar("star");
    // With random times off, the six position draws are the only ones a build takes, which keeps
    // the replay below in step.
    star.randomFrameRate = false;
    s.wakeAll();
    // Each build draws x and y of keys 1, 2 and 3 in turn; the enabling built first, the scene start next.
    engine::Random replay(SEED);
    // Throws away the six draws of the first build, three keys times two axes, so that the next
    // six are those of the path that plays.
    for (int i = 0; i < 6; ++i) {
        replay.range(-100.0f, 100.0f);
    }
    std::vector<float> draws;
    for (int i = 0; i < 6; ++i) {
        draws.push_back(replay.range(-100.0f, 100.0f));
    }
    const auto clip = clipOf(star);
    const auto& cx = curveOf(*clip, engine::AnimatedProperty::LocalPositionX);
    const auto& cy = curveOf(*clip, engine::AnimatedProperty::LocalPositionY);
    // Even draws belong to x and odd ones to y, and each key adds its draw to the key before. The
    // x of key 3 is therefore START.x plus draws 0, 2 and 4.
    EXPECT_FLOAT_EQ(cx.key(1).value, START.x + draws[0]);
    EXPECT_FLOAT_EQ(cy.key(1).value, START.y + draws[1]);
    EXPECT_FLOAT_EQ(cx.key(2).value, START.x + draws[0] + draws[2]);
    EXPECT_FLOAT_EQ(cy.key(2).value, START.y + draws[1] + draws[3]);
    EXPECT_FLOAT_EQ(cx.key(3).value, START.x + draws[0] + draws[2] + draws[4]);
    EXPECT_FLOAT_EQ(cy.key(3).value, START.y + draws[1] + draws[3] + draws[5]);
}

TEST(StarMove, RandomTimesFallBetweenTheirSettings) {
    StarStage s;
    auto& star = s.addStar("star");
    s.wakeAll();
    const auto& cx = curveOf(*clipOf(star), engine::AnimatedProperty::LocalPositionX);
    const std::vector<float> keyTimes = times(cx);
    ASSERT_EQ(keyTimes.size(), 4u);
    // Each time lies between its setting and twice that setting: 16 to 32, 32 to 64, 64 to 128.
    // Neighbouring ranges meet only at their ends, so the keys cannot get out of order.
    EXPECT_GE(keyTimes[1], 16.0f);
    EXPECT_LE(keyTimes[1], 32.0f);
    EXPECT_GE(keyTimes[2], 32.0f);
    EXPECT_LE(keyTimes[2], 64.0f);
    EXPECT_GE(keyTimes[3], 64.0f);
    EXPECT_LE(keyTimes[3], 128.0f);
}

struct AxesCase {
    const char* name;
    bool x;
    bool y;
};

class StarAxes : public ::testing::TestWithParam<AxesCase> {};

TEST_P(StarAxes, AnAxisWhoseFlagsAreOffKeepsItsStartAndTheOtherWanders) {
    const AxesCase& c = GetParam();
    StarStage s;
    auto& star = s.addStar("star");
    star.randomFrameRate = false;
    // The three flags of an axis, one for each key after the first, are switched together.
    star.firstX = star.secondX = star.thirdX = c.x;
    star.firstY = star.secondY = star.thirdY = c.y;
    s.wakeAll();
    const auto clip = clipOf(star);
    const std::vector<float> xs = values(curveOf(*clip, engine::AnimatedProperty::LocalPositionX));
    const std::vector<float> ys = values(curveOf(*clip, engine::AnimatedProperty::LocalPositionY));
    const auto allAt = [](const std::vector<float>& keys, float start) {
        return std::all_of(keys.begin(), keys.end(), [start](float v) { return v == start; });
    };
    // Checks both directions: an axis that is off has every key exactly at its start, and one that
    // is on has at least one key elsewhere.
    EXPECT_EQ(allAt(xs, START.x), !c.x);
    EXPECT_EQ(allAt(ys, START.y), !c.y);
    // Through more than one leg of the ping-pong, back and forth.
    for (int i = 0; i < 100; ++i) {
        // At normal speed the 100 frames cover 150 on a clip that is 64 long: once forward, once
        // back, and 22 into the third leg.
        s.e.runFrames(1, 1.5f);
        if (!c.y) {
            ASSERT_FLOAT_EQ(star.object().localPosition.y, START.y) << "frame " << i;
        }
        ASSERT_FLOAT_EQ(star.object().localPosition.z, START.z) << "frame " << i;
    }
    EXPECT_TRUE(star.object().getComponent<engine::ClipPlayer>()->isPlaying()) << "the clip plays even standing still";
}

INSTANTIATE_TEST_SUITE_P(Flags, StarAxes,
                         ::testing::Values(AxesCase{"AllOff", false, false}, AxesCase{"XOnly", true, false},
                                           AxesCase{"YOnly", false, true}, AxesCase{"Both", true, true}),
                         [](const ::testing::TestParamInfo<AxesCase>& row) { return std::string(row.param.name); });

// Both stars draw from the engine's one random source, so the second continues the sequence where
// the first left it. Random times stay on here, which is why the key times must differ too.
TEST(StarMove, TwoStarsWithTheSameSettingsFollowDifferentPaths) {
    StarStage s;
    auto& first = s.addStar("star.0");
    auto& second = s.addStar("star.1");
    s.wakeAll();
    const auto a = clipOf(first);
    const auto b = clipOf(second);
    EXPECT_NE(values(curveOf(*a, engine::AnimatedProperty::LocalPositionX)),
              values(curveOf(*b, engine::AnimatedProperty::LocalPositionX)));
    EXPECT_NE(times(curveOf(*a, engine::AnimatedProperty::LocalPositionY)),
              times(curveOf(*b, engine::AnimatedProperty::LocalPositionY)));
}

TEST(StarMove, EnabledAgainInMidPathItDrawsANewPathFromWhereItStopped) {
    StarStage s;
    auto& star = s.addStar("star");
    s.wakeAll();
    // Twenty frames of 0.5 make 10, and the first key after the start comes at 16 at the earliest,
    // so the star is still on its first leg.
    s.e.runFrames(20, 0.5f);
    const engine::Vec3 stopped = star.object().localPosition;
    // Had the star not moved, a new path from its old start would pass the checks below as well.
    ASSERT_NE(stopped.x, START.x);
    // No frame runs between switching off, switching on and reading the clip, so the rebuild has
    // to happen within setActive itself.
    star.object().setActive(false);
    star.object().setActive(true);
    const auto clip = clipOf(star);
    EXPECT_EQ(curveOf(*clip, engine::AnimatedProperty::LocalPositionX).key(0).value, stopped.x);
    EXPECT_EQ(curveOf(*clip, engine::AnimatedProperty::LocalPositionY).key(0).value, stopped.y);
    EXPECT_EQ(star.object().getComponent<engine::ClipPlayer>()->currentTime(), 0.0f) << "the new path plays from its start";
}

// There is no player to ask for a clip, so the evidence is the unchanged position, the logged
// message and the empty anim.
TEST(StarMove, AStarWithoutAClipPlayerSaysSoAndStaysPut) {
    StarStage s;
    auto& star = s.addStar("star", false);
    s.wakeAll();
    s.e.runFrames(10, 1.0f);
    EXPECT_EQ(star.object().localPosition, START);
    EXPECT_TRUE(s.e.logContains("StarMoveAnimationBuilder on 'star': the object has no ClipPlayer"));
    EXPECT_TRUE(star.anim.empty());
}

}  // namespace

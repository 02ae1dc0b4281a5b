/*
 * Checks the timing of a particle effect by running the engine in frames of fixed length. After
 * play() the effect emits for its duration and goes on playing for one more lifetime, unless it
 * loops or is stopped. With a duration of 1 and a lifetime of 0.5, a single play is over after six
 * frames of 0.25.
 */
#include "engine/particle_effect.h"

#include "engine/engine.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A quarter has an exact binary form, so the summed times can be compared with EXPECT_EQ.
constexpr float DT = 0.25f;

struct ParticleEffectTest : ::testing::Test {
    ParticleEffectTest() {
        effect.duration = 1.0f;
        effect.lifetime = 0.5f;
        engine->scene().wake(owner);
    }

    test::TestEngine engine;
    engine::SceneObject& owner = engine->scene().createObject("sparkles");
    engine::ParticleEffect& effect = owner.addComponent<engine::ParticleEffect>();
};

TEST_F(ParticleEffectTest, AOneShotPlaysUntilItsLastParticleHasDied) {
    effect.play();
    engine.runFrames(4, DT);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting()) << "emission ends with the duration";
    EXPECT_EQ(effect.elapsed(), 1.0f);
    engine.runFrames(1, DT);
    EXPECT_TRUE(effect.isPlaying()) << "particles emitted last still live";
    engine.runFrames(1, DT);
    EXPECT_FALSE(effect.isPlaying()) << "over after duration + lifetime";
}

TEST_F(ParticleEffectTest, ALoopingEffectNeverEndsOnItsOwn) {
    effect.loop = true;
    effect.play();
    engine.runFrames(40, DT);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(effect.isEmitting());
    // The time runs on across loops, 40 * 0.25 = 10, instead of wrapping at the duration.
    EXPECT_EQ(effect.elapsed(), 10.0f);
}

TEST_F(ParticleEffectTest, StopEndsAtOnce) {
    effect.loop = true;
    effect.play();
    engine.runFrames(2, DT);
    effect.stop();
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(effect.isEmitting());
    engine.runFrames(2, DT);
    EXPECT_EQ(effect.elapsed(), 0.0f) << "a stopped effect keeps no time";
}

TEST_F(ParticleEffectTest, PlayingAgainStartsOver) {
    effect.play();
    // Five frames reach 1.25, after emission but before the end at 1.5. Without a restart, five
    // more would reach 2.5 and the effect would be over.
    engine.runFrames(5, DT);
    effect.play();
    EXPECT_EQ(effect.elapsed(), 0.0f);
    engine.runFrames(5, DT);
    EXPECT_TRUE(effect.isPlaying()) << "the restart gets its whole duration and lifetime";
}

TEST_F(ParticleEffectTest, NothingPlaysBeforePlay) {
    engine.runFrames(3, DT);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(effect.elapsed(), 0.0f);
}

}  // namespace

/*
 * Checks the two ways a character dies by calling the player directly and stepping the stage.
 * die() leads to a delay, a drop and the character's removal, while playKillParticle() and
 * playKillSound() lead to a fade and a return to level select. Durations are counted in frames and
 * turned into seconds with DT, mostly with two frames of tolerance. The message log stands in for
 * the game, so a message that would end the level is only recorded and the frames can run on.
 */
#include "data/run_state.h"
#include "player/player.h"

#include "player/character_stage.h"
#include "engine/mesh_renderer.h"
#include "player/player_messages.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CharacterStage;
using test::keys;
using Names = std::vector<std::string>;

// No frame is run here, so the message, the motion and the sound must all come from within die()
// itself.
TEST(PlayerDeath, DyingShowsTheGameOverTextAtOnceAndPlaysTheFall) {
    CharacterStage stage;
    stage.player->die();
    EXPECT_EQ(stage.messages->names(), test::messageNames({player::SHOW_GAME_OVER_TEXT_MESSAGE}));
    EXPECT_TRUE(stage.player->falling);
    EXPECT_EQ(stage.animator().currentMotion(), "falling");
    EXPECT_EQ(stage.plays(stage.player->dieAudio), 1);
}

TEST(PlayerDeath, StandsForTheFallDelayThenDropsAndEndsTheLevelBelowTen) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.player->fallDelay = 1.0f;
    stage.player->die();
    int standing = 0;
    // The exact comparison is intended: the height must stay untouched during the delay. The limit
    // of 600 ends the loop if the drop never comes.
    while (stage.character->worldPosition().y == 0.5f && standing < 600) {
        stage.frame();
        ++standing;
    }
    // The last frame counted is the first one of the drop.
    EXPECT_NEAR(static_cast<float>(standing - 1) * CharacterStage::DT, 1.0f, 2.0f * CharacterStage::DT);
    EXPECT_EQ(stage.character->worldPosition().x, 1.0f);
    EXPECT_EQ(stage.character->worldPosition().z, -1.0f);
    EXPECT_EQ(stage.messages->count(player::GAME_OVER_PLAYER_FALLED_MESSAGE), 0);

    int framesBelowTen = 0;
    float lowest = 0.0f;
    while (!stage.character.empty()) {
        // Taken before each frame, so the checks below see what that single frame sent rather than
        // the total.
        const int before = stage.messages->count(player::GAME_OVER_PLAYER_FALLED_MESSAGE);
        stage.frame();
        // Once the character is gone its height can't be read, so the last frame is checked by its
        // message alone.
        if (stage.character.empty()) {
            EXPECT_EQ(stage.messages->count(player::GAME_OVER_PLAYER_FALLED_MESSAGE), before + 1)
                << "sent in the frame it goes too";
            break;
        }
        lowest = stage.character->worldPosition().y;
        const bool sent = stage.messages->count(player::GAME_OVER_PLAYER_FALLED_MESSAGE) == before + 1;
        // Holds both ways: no message above -10, and exactly one in each frame at or below it. The
        // message repeats until the character is removed.
        EXPECT_EQ(sent, lowest <= -10.0f) << "at height " << lowest;
        framesBelowTen += sent ? 1 : 0;
    }
    EXPECT_GT(framesBelowTen, 10);
    EXPECT_GT(lowest, -50.0f) << "the last frame before it went was still above -50";
    EXPECT_TRUE(stage.player.empty());
}

TEST(PlayerDeath, FallsSlowingTowardsMinusOneHundredByFallSpeedPerCent) {
    CharacterStage stage({0.0f, 0.5f, 0.0f});
    stage.player->fallDelay = 0.0f;
    stage.player->fallSpeed = 10.0f;
    stage.player->die();
    stage.frame();
    // Each frame covers a share of the distance left to -100, which is why the fall slows. Here
    // that is 100.5 * 0.1 / 60 = 0.1675, so the height goes from 0.5 to 0.3325.
    const float expected = 0.5f + (-100.0f - 0.5f) * 10.0f * 0.01f * CharacterStage::DT;
    EXPECT_NEAR(stage.character->worldPosition().y, expected, 1e-4f);
}

TEST(PlayerDeath, FallingMidStepEndsTheStepNextFrameWithBothMessages) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.frame(keys(false, true, false, false));
    stage.frames(12);
    const engine::Vec3 halfway = stage.character->localPosition;
    // Past 1.2 the step is clearly under way, and below 1.5 the starting cell is still the
    // nearest, so the arrival below must report 1 and not 2.
    ASSERT_GT(halfway.x, 1.2f);
    ASSERT_LT(halfway.x, 1.5f);
    stage.player->die();
    stage.frame();
    EXPECT_FALSE(stage.player->walking);
    EXPECT_EQ(stage.character->localPosition, halfway) << "neither walked on nor snapped";
    // Asserted, not just expected, because the lines below pick messages by index and rely on this
    // order.
    ASSERT_EQ(stage.messages->names(),
              test::messageNames({player::SHOW_GAME_OVER_TEXT_MESSAGE, player::BREAK_CUBE_MESSAGE,
                                  player::CHECK_GAME_STATUS_MESSAGE}));
    EXPECT_EQ(stage.messages->messages[1].info.beforeY, 1);
    EXPECT_EQ(stage.messages->messages[2].info.y, 1) << "the nearest cell";
    EXPECT_FALSE(stage.player->walkAudio->isPlaying());
    stage.frames(120);
    EXPECT_EQ(stage.messages->count(player::CHECK_GAME_STATUS_MESSAGE), 1) << "no further step starts";
}

TEST(PlayerDeath, DyingAgainRepeatsTheSignsAndTheFallGoesOn) {
    CharacterStage stage;
    stage.player->die();
    stage.frames(30);
    stage.player->die();
    EXPECT_EQ(stage.messages->count(player::SHOW_GAME_OVER_TEXT_MESSAGE), 2);
    EXPECT_EQ(stage.plays(stage.player->dieAudio), 2);
    // Thirty frames are half a second. Had the second die() restarted the delay, this would be 0;
    // the tolerance is less than one frame.
    EXPECT_NEAR(stage.player->fallDelayTotal, 0.5f, 0.01f);
}

TEST(PlayerDeath, SilentWithTheSoundSwitchOff) {
    CharacterStage stage;
    // Switched off after the stage is built, so the setting has to take effect on a character that
    // already exists.
    data::runState(*stage.engine).audioSoundOpen = false;
    stage.player->die();
    stage.player->playKillParticle();
    stage.player->playKillSound();
    EXPECT_EQ(stage.plays(stage.player->dieAudio), 0);
}

// Reads the first body renderer only, so the list must not be empty.
float bodyAlpha(CharacterStage& stage) {
    return stage.player->playerRenderers.front()->drawnMaterial()->color.a;
}

// The kills come at frames 0, 30 and 60. The countdown runs from the first, ending near frame 150;
// if each kill restarted it, the message would come near frame 210, or 3.5 seconds.
TEST(PlayerCrushed, DeathAnimationOnceAndBackToLevelSelectAfterTwoAndAHalfSeconds) {
    CharacterStage stage;
    stage.player->playKillParticle();
    stage.player->playKillSound();
    stage.frames(30);
    stage.player->playKillParticle();
    stage.player->playKillSound();
    stage.frames(30);
    stage.player->playKillParticle();
    stage.player->playKillSound();
    EXPECT_EQ(stage.plays(stage.player->dieAudio), 3) << "the sound restarts with every cube";
    const Names triggers = stage.triggers();
    EXPECT_EQ(std::count(triggers.begin(), triggers.end(), "die"), 1);
    int frame = 60;
    while (stage.messages->count(player::GO_GAME_TO_LEVEL_MESSAGE) == 0 && frame < 600) {
        stage.frame();
        ++frame;
    }
    EXPECT_NEAR(static_cast<float>(frame) * CharacterStage::DT, 2.5f, 2.0f * CharacterStage::DT);
    ASSERT_EQ(stage.messages->count(player::GO_GAME_TO_LEVEL_MESSAGE), 1);
    EXPECT_EQ(stage.messages->messages.back().value, 0.0f);
    // Five more seconds show that the message is sent once, unlike the one for falling.
    stage.frames(300);
    EXPECT_EQ(stage.messages->count(player::GO_GAME_TO_LEVEL_MESSAGE), 1);
}

TEST(PlayerCrushed, TheBodyFadesOutInAboutASecondStartingTwoSecondsLater) {
    CharacterStage stage;
    stage.player->playKillParticle();
    for (const auto& renderer : stage.player->playerRenderers) {
        EXPECT_TRUE(renderer->drawnMaterial()->transparent);
        EXPECT_EQ(renderer->drawnMaterial()->shader, engine::TRANSPARENT_DIFFUSE_SHADER);
    }
    EXPECT_TRUE(stage.player->bearRenderer->drawnMaterial()->transparent);
    // Sampled at frames 119, 149 and 194: just under two seconds with the body still opaque, about
    // 2.5 with it partly faded, and about 3.2 with it gone.
    stage.frames(119);
    EXPECT_EQ(bodyAlpha(stage), 1.0f);
    stage.frames(30);
    EXPECT_LT(bodyAlpha(stage), 1.0f);
    EXPECT_GT(bodyAlpha(stage), 0.0f);
    stage.frames(45);
    EXPECT_EQ(bodyAlpha(stage), 0.0f);
    EXPECT_EQ(stage.player->bearRenderer->drawnMaterial()->color.a, 0.0f);
    EXPECT_FALSE(stage.player->hidePlayerAnim);
}

TEST(PlayerCrushed, HidingAloneFadesWithoutGoingBack) {
    CharacterStage stage;
    stage.player->hidePlayer();
    // Five seconds is twice the countdown of a crushed character, so a message sent by mistake
    // would have shown up.
    stage.frames(5 * 60);
    EXPECT_EQ(bodyAlpha(stage), 0.0f);
    EXPECT_EQ(stage.messages->count(player::GO_GAME_TO_LEVEL_MESSAGE), 0);
}

TEST(PlayerCrushed, WithoutBodyRenderersOnlyTheBearFadesAndTheCountdownRuns) {
    CharacterStage stage;
    // Emptied after the start, when the player has already taken its parts. The bear is held
    // separately, so it must fade even with nothing in this list.
    stage.player->playerRenderers.clear();
    stage.player->playKillParticle();
    stage.frames(4 * 60);
    EXPECT_EQ(stage.player->bearRenderer->drawnMaterial()->color.a, 0.0f);
    EXPECT_EQ(stage.messages->count(player::GO_GAME_TO_LEVEL_MESSAGE), 1);
}

}  // namespace

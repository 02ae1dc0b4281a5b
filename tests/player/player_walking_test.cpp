/*
 * Walks a character from cell to cell and checks its position, its record, the messages, the
 * animation triggers and the footsteps. A key starts a step in its own frame and the movement
 * follows in later ones; walkToEnd() runs those, and one more frame() is needed before a queued
 * step starts. The record pInfo holds the row in x, which is -z of the position, and the column in
 * y, which is x of the position, with the cell left behind in beforeX and beforeY. A completed
 * step sends the cube-breaking message first and the status check second.
 */
#include "data/run_state.h"
#include "player/player.h"

#include "player/character_stage.h"
#include "player/player_messages.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CharacterStage;
using test::keys;
using Names = std::vector<std::string>;

TEST(PlayerWalking, OneCellTakesTwoThirdsOfASecondAndEndsOnTheCellCentre) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.frame(keys(false, true, false, false));
    ASSERT_TRUE(stage.player->walking);
    // The start frame turns the character and begins the step without moving it, so walkToEnd()
    // counts the frames of movement alone.
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(1.0f, 0.5f, -1.0f)) << "no move in the frame the step starts";
    const int frames = stage.walkToEnd();
    EXPECT_NEAR(static_cast<float>(frames) * CharacterStage::DT, 0.67f, 0.02f);
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(2.0f, 0.5f, -1.0f));
    // Moving right from (1, 0.5, -1) changes the column from 1 to 2, while the row stays at 1 and
    // the before fields keep (1, 1).
    EXPECT_EQ(stage.player->pInfo.x, 1);
    EXPECT_EQ(stage.player->pInfo.y, 2);
    EXPECT_EQ(stage.player->pInfo.beforeX, 1);
    EXPECT_EQ(stage.player->pInfo.beforeY, 1);
    EXPECT_EQ(stage.messages->names(),
              test::messageNames({player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE}));
    EXPECT_EQ(stage.triggers(), (Names{"runAndStop", "stopRunning"}));
}

TEST(PlayerWalking, BothMessagesCarryTheCharactersOwnRecordAndOnlyItsCellChangesBetweenThem) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.player->pInfo.code = "p";
    stage.frame(keys(false, false, false, true));
    stage.walkToEnd();
    ASSERT_EQ(stage.messages->messages.size(), 2u);
    const test::SentMessage& departure = stage.messages->messages[0];
    const test::SentMessage& arrival = stage.messages->messages[1];
    // Compares addresses: receivers get the player's own record, so what they write to it reaches
    // the character.
    EXPECT_EQ(departure.record, &stage.player->pInfo);
    EXPECT_EQ(arrival.record, &stage.player->pInfo);
    EXPECT_EQ(departure.info.beforeX, 1);
    EXPECT_EQ(departure.info.beforeY, 1);
    EXPECT_EQ(arrival.info.beforeX, 1);
    EXPECT_EQ(arrival.info.beforeY, 1);
    EXPECT_EQ(arrival.info.x, 2) << "back increases the row";
    EXPECT_EQ(arrival.info.y, 1);
    EXPECT_EQ(arrival.info.code, "p");
}

TEST(PlayerWalking, TheRecordFollowsTheNearestCellDuringTheStep) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.frame(keys(false, false, true, false));
    int checked = 0;
    while (stage.player->walking) {
        stage.frame();
        // The arrival frame is left out, because the step ends there with a snap to the cell and
        // the checks after the loop cover it.
        if (!stage.player->walking) {
            break;
        }
        const float z = stage.character->localPosition.z;
        // Halfway through the step z passes -0.5 and the row switches from 1 to 0, so the record
        // names the new cell before the character has arrived.
        EXPECT_EQ(stage.player->pInfo.x, engine::roundHalfEven(-z)) << "at z " << z;
        EXPECT_EQ(stage.player->pInfo.y, 1);
        ++checked;
    }
    // Guards against a loop that ends early and checks next to nothing; a full step takes about 40
    // frames.
    EXPECT_GT(checked, 30);
    EXPECT_EQ(stage.player->pInfo.x, 0) << "forward decreases the row";
}

TEST(PlayerWalking, AStepEndingOffCentreIsSnappedToTheCell) {
    // Walking back (towards -z), the last frame of the step ends at (2.07, 0.5, -3.02).
    CharacterStage stage({2.07f, 0.5f, -2.995f});
    // Sets up the end of a step by hand instead of walking there. turnPlayer() supplies the
    // direction, and the single frame moves z by 0.025, from -2.995 to -3.02; at that rate a whole
    // cell takes 1 / 0.025 = 40 frames.
    stage.player->turnPlayer(player::Player::BACK);
    stage.player->walking = true;
    stage.player->difference = 0.01f;
    stage.frame();
    EXPECT_FALSE(stage.player->walking);
    // The snap corrects both axes, including the 0.07 sideways that the step itself did not cause.
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(2.0f, 0.5f, -3.0f));
    EXPECT_EQ(stage.player->pInfo.x, 3);
    EXPECT_EQ(stage.player->pInfo.y, 2);
}

struct RoundCase {
    const char* name;
    engine::Vec3 in;
    engine::Vec3 out;
};

class PlayerRoundIt : public ::testing::TestWithParam<RoundCase> {};

TEST_P(PlayerRoundIt, RoundsHalvesToEvenAndStandsAtHalfAUnit) {
    CharacterStage stage;
    EXPECT_EQ(stage.player->roundIt(GetParam().in), GetParam().out);
}

// Ties go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. The height is not rounded at
// all: 0.8, 0 and -7 are each replaced by 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerRoundIt,
                         ::testing::Values(RoundCase{"nearCell", {2.07f, 0.8f, -3.02f}, {2.0f, 0.5f, -3.0f}},
                                           RoundCase{"twoAndAHalf", {2.5f, 0.5f, -2.5f}, {2.0f, 0.5f, -2.0f}},
                                           RoundCase{"threeAndAHalf", {3.5f, 0.0f, -3.5f}, {4.0f, 0.5f, -4.0f}},
                                           RoundCase{"belowHalf", {0.49f, -7.0f, -0.49f}, {0.0f, 0.5f, 0.0f}}),
                         [](const ::testing::TestParamInfo<RoundCase>& row) { return std::string(row.param.name); });

TEST(PlayerWalking, ThreeQueuedStepsAreWalkedWithoutTheRunStopping) {
    CharacterStage stage({0.0f, 0.5f, 0.0f});
    const auto walkSound = stage.player->walkAudio;
    stage.frame(keys(false, true, false, false));
    stage.frames(5);
    stage.frame(keys(false, true, false, false));
    stage.frames(5);
    stage.frame(keys(false, true, false, false));
    // Two and not three, since the first direction left the queue when its step started.
    EXPECT_EQ(stage.player->moveQueue.size(), 2u);
    std::vector<std::int32_t> arrivals;
    stage.messages->onArrival = [&](player::PlayerInfo& info) {
        arrivals.push_back(info.y);
        // Holds on the last arrival as well, so the footsteps are stopped after the arrival
        // message has gone out, not before it.
        EXPECT_TRUE(walkSound->isPlaying()) << "the footsteps go on until the last cell";
    };
    for (int step = 0; step < 3; ++step) {
        stage.walkToEnd();
        // The frame after an arrival takes the next direction from the queue. In the last round
        // the queue is empty and the character simply stands.
        stage.frame();
    }
    stage.walkToEnd();
    EXPECT_EQ(arrivals, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(stage.messages->names(),
              test::messageNames({player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE,
                                  player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE,
                                  player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE}));
    // The run is triggered again for each step but stopped once, and the sound is started once for
    // the whole walk.
    EXPECT_EQ(stage.triggers(), (Names{"runAndStop", "runAndStop", "runAndStop", "stopRunning"}));
    EXPECT_EQ(stage.plays(walkSound), 1);
    EXPECT_FALSE(walkSound->isPlaying());
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(3.0f, 0.5f, 0.0f));
}

// The input of one frame with the cell it must lead to from row 1, column 1, and the rotation in
// degrees.
struct KeyCase {
    const char* name;
    engine::InputSnapshot input;
    std::int32_t row;
    std::int32_t column;
    float turn;
};

class PlayerArrowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PlayerArrowKeys, EachArrowStepsOneCellItsWay) {
    CharacterStage stage({1.0f, 0.5f, -1.0f});
    stage.frame(GetParam().input);
    // Checked before walking on, because the character turns in the frame that reads the key.
    EXPECT_EQ(stage.character->localRotationY, GetParam().turn);
    stage.walkToEnd();
    EXPECT_EQ(stage.player->pInfo.x, GetParam().row);
    EXPECT_EQ(stage.player->pInfo.y, GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerArrowKeys,
                         ::testing::Values(KeyCase{"left", keys(true, false, false, false), 1, 0, -90.0f},
                                           KeyCase{"right", keys(false, true, false, false), 1, 2, 90.0f},
                                           KeyCase{"upIsForward", keys(false, false, true, false), 0, 1, 0.0f},
                                           KeyCase{"downIsBack", keys(false, false, false, true), 2, 1, 180.0f}),
                         [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST(PlayerWalking, KeysOfOneFrameQueueLeftRightUpDownAfterTheSwipe) {
    CharacterStage stage;
    // The press comes in a frame of its own, before the release, so the swipe is complete in the
    // same frame as the four keys.
    stage.frame([] {
        engine::InputSnapshot down;
        down.primaryWentDown = true;
        down.primaryDownPosition = {100.0f, 100.0f};
        return down;
    }());
    engine::InputSnapshot input = keys(true, true, true, true);
    input.primaryWentUp = true;
    // 50 to the right and 50 up from the press is a step right. It goes into the queue ahead of
    // the keys and starts at once, which leaves the four key directions queued.
    input.primaryUpPosition = {150.0f, 150.0f};
    stage.frame(input);
    EXPECT_EQ(stage.character->localRotationY, 90.0f) << "the swipe up-right is walked first";
    const std::deque<engine::Vec3> expected{player::Player::LEFT, player::Player::RIGHT, player::Player::FORWARD,
                                            player::Player::BACK};
    EXPECT_EQ(stage.player->moveQueue, expected);
}

struct TurnCase {
    const char* name;
    engine::Vec3 direction;
    float turn;
};

class PlayerTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PlayerTurn, FacesTheStepDirectionAndKeepsItsTurnForAnyOtherVector) {
    CharacterStage stage;
    // 45 degrees matches none of the four step directions, so a turn left alone can be told from
    // one set to 0.
    stage.character->localRotationY = 45.0f;
    stage.player->turnPlayer(GetParam().direction);
    EXPECT_EQ(stage.character->localRotationY, GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerTurn,
                         ::testing::Values(TurnCase{"left", player::Player::LEFT, -90.0f},
                                           TurnCase{"right", player::Player::RIGHT, 90.0f},
                                           TurnCase{"forward", player::Player::FORWARD, 0.0f},
                                           TurnCase{"back", player::Player::BACK, 180.0f},
                                           TurnCase{"diagonal", {1.0f, 0.0f, 1.0f}, 45.0f},
                                           TurnCase{"none", {0.0f, 0.0f, 0.0f}, 45.0f}),
                         [](const ::testing::TestParamInfo<TurnCase>& row) { return std::string(row.param.name); });

TEST(PlayerWalking, StopPlayerDropsTheQueueAndStopsTheRun) {
    CharacterStage stage;
    // Left starts while right and forward wait, so stopPlayer() has both a running animation and a
    // filled queue to deal with.
    stage.frame(keys(true, true, true, false));
    ASSERT_TRUE(stage.player->walkAudio->isPlaying());
    stage.player->stopPlayer();
    EXPECT_TRUE(stage.player->moveQueue.empty());
    EXPECT_EQ(stage.animator().currentMotion(), "stopRunning");
    EXPECT_FALSE(stage.player->walkAudio->isPlaying());
}

TEST(PlayerWalking, TheTransferMovePlacesTheCharacterAndTruncatesItsCells) {
    CharacterStage stage({1.0f, 0.5f, -2.0f});
    stage.player->moveToTransferDestination({3.0f, 0.5f, -4.0f});
    // The move happens within the call, without a frame or a step. The old cell, row 2 and column
    // 1, goes into the before fields, and (3, 0.5, -4) becomes row 4, column 3.
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(3.0f, 0.5f, -4.0f));
    EXPECT_EQ(stage.player->pInfo.beforeX, 2);
    EXPECT_EQ(stage.player->pInfo.beforeY, 1);
    EXPECT_EQ(stage.player->pInfo.x, 4);
    EXPECT_EQ(stage.player->pInfo.y, 3);
}

TEST(PlayerWalking, SilentWithTheSoundSwitchOff) {
    CharacterStage stage;
    // The switch is turned off before the key, as the sound would start together with the step.
    data::runState(*stage.engine).audioSoundOpen = false;
    stage.frame(keys(false, true, false, false));
    stage.walkToEnd();
    EXPECT_EQ(stage.plays(stage.player->walkAudio), 0);
}

}  // namespace

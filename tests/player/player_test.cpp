/*
 * Checks how a character turns input into steps, when it idles and breathes, and what it sets up
 * on waking. The tests put it on a CharacterStage, which feeds input frame by frame and records
 * triggers, sounds and messages; the settings test wakes a bare component instead. An accepted
 * swipe or key becomes a direction in moveQueue, and a free character takes the front one and
 * starts walking in that same frame, so a single input leaves the queue empty. Flags are set
 * directly on the player between frames, so their order relative to frame() decides what is
 * tested.
 */
#include "data/run_state.h"
#include "player/player.h"

#include "player/character_stage.h"
#include "player/player_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::CharacterStage;
using test::keys;

// One swipe from press to release and the direction it must give; NONE stands for a swipe that is
// ignored.
struct SwipeCase {
    const char* name;
    engine::Vec2 from;
    engine::Vec2 to;
    engine::Vec3 direction;
};

// Doubles as the expected result for ignored input and as the value dir keeps while no step has
// been taken.
constexpr engine::Vec3 NONE{0.0f, 0.0f, 0.0f};
constexpr engine::Vec2 ORIGIN{400.0f, 300.0f};

class PlayerSwipe : public ::testing::TestWithParam<SwipeCase> {};

// A counted swipe shows in dir and walking, not in the queue, because the idle character starts it
// at once. The empty queue therefore holds for counted and ignored swipes alike.
TEST_P(PlayerSwipe, OnlyDiagonalSwipesBeyondTheToleranceOnBothAxesCount) {
    CharacterStage stage;
    stage.press(GetParam().from, GetParam().to);
    EXPECT_EQ(stage.player->dir, GetParam().direction);
    EXPECT_EQ(stage.player->walking, GetParam().direction != NONE);
    EXPECT_TRUE(stage.player->moveQueue.empty());
}

// Screen y grows upwards here. Both axes must move by more than 10: (10, 40) fails on x and (-40,
// -10) fails on y, while (10.5, 10.5) passes on both. The signs of x and y then pick one of the
// four directions, so a straight swipe has none however long it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerSwipe,
    ::testing::Values(SwipeCase{"upLeftIsForward", ORIGIN, ORIGIN + engine::Vec2(-40.0f, 40.0f), player::Player::FORWARD},
                      SwipeCase{"downLeftIsLeft", ORIGIN, ORIGIN + engine::Vec2(-40.0f, -40.0f), player::Player::LEFT},
                      SwipeCase{"upRightIsRight", ORIGIN, ORIGIN + engine::Vec2(40.0f, 40.0f), player::Player::RIGHT},
                      SwipeCase{"downRightIsBack", ORIGIN, ORIGIN + engine::Vec2(40.0f, -40.0f), player::Player::BACK},
                      SwipeCase{"tenAcrossIsIgnored", ORIGIN, ORIGIN + engine::Vec2(10.0f, 40.0f), NONE},
                      SwipeCase{"tenDownIsIgnored", ORIGIN, ORIGIN + engine::Vec2(-40.0f, -10.0f), NONE},
                      SwipeCase{"tenAndAHalfCounts", ORIGIN, ORIGIN + engine::Vec2(10.5f, 10.5f), player::Player::RIGHT},
                      SwipeCase{"tenAndAHalfDownLeftCounts", ORIGIN, ORIGIN + engine::Vec2(-10.5f, -10.5f),
                                player::Player::LEFT},
                      SwipeCase{"straightUpIsIgnored", ORIGIN, ORIGIN + engine::Vec2(0.0f, 300.0f), NONE},
                      SwipeCase{"straightSidewaysIsIgnored", ORIGIN, ORIGIN + engine::Vec2(-300.0f, 2.0f), NONE},
                      SwipeCase{"aTapIsIgnored", ORIGIN, ORIGIN, NONE}),
    [](const ::testing::TestParamInfo<SwipeCase>& row) { return std::string(row.param.name); });

// A swipe given as an offset from ORIGIN, along with the screen density that scales the tolerance.
struct DenseSwipeCase {
    const char* name;
    float density;
    engine::Vec2 swipe;
    engine::Vec3 direction;
};

class PlayerDenseSwipe : public ::testing::TestWithParam<DenseSwipeCase> {};

// The tolerance is a distance at the baseline density; a denser screen asks for as many times
// more pixels, so a finger's jitter there is no step.
TEST_P(PlayerDenseSwipe, TheToleranceGrowsWithTheDisplayDensity) {
    CharacterStage stage;
    // The density has to be set before the press, since the swipe is judged while press() runs its
    // frames.
    stage.engine->setDisplayDensity(GetParam().density);
    stage.press(ORIGIN, ORIGIN + GetParam().swipe);
    EXPECT_EQ(stage.player->dir, GetParam().direction);
    EXPECT_EQ(stage.player->walking, GetParam().direction != NONE);
}

// At density 2.5 the tolerance is 10 * 2.5 = 25, so 25 across is ignored and 25.5 counts, while
// the (15, 12) that walks at density 1 is too short. At 0.6 plain scaling would give 6 and let
// (10, 10) through; it is ignored because the tolerance does not go below 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDenseSwipe,
    ::testing::Values(DenseSwipeCase{"jitterAtTheBaselineWalks", 1.0f, {15.0f, 12.0f}, player::Player::RIGHT},
                      DenseSwipeCase{"jitterOnADenseScreenIsNoSwipe", 2.5f, {15.0f, 12.0f}, NONE},
                      DenseSwipeCase{"aRealSwipeOnADenseScreenWalks", 2.5f, {80.0f, -70.0f}, player::Player::BACK},
                      DenseSwipeCase{"exactlyTheScaledToleranceIsIgnored", 2.5f, {-25.0f, 40.0f}, NONE},
                      DenseSwipeCase{"justBeyondItCounts", 2.5f, {-25.5f, 25.5f}, player::Player::FORWARD},
                      DenseSwipeCase{"belowTheBaselineKeepsTheDesignValue", 0.6f, {10.0f, 10.0f}, NONE}),
    [](const ::testing::TestParamInfo<DenseSwipeCase>& row) { return std::string(row.param.name); });

// A named way of putting the character into a state that stops input. The lambdas capture nothing,
// which is what lets them convert to a plain function pointer.
struct BlockCase {
    const char* name;
    void (*block)(player::Player&);
};

class PlayerBlockedInput : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PlayerBlockedInput, KeysAndSwipesAreDroppedNotRemembered) {
    CharacterStage stage;
    // The flag goes on before the first frame, so neither the key nor the swipe ever meets a free
    // character.
    GetParam().block(*stage.player);
    stage.frame(keys(true, false, false, false));
    stage.press(ORIGIN, ORIGIN + engine::Vec2(40.0f, 40.0f));
    EXPECT_FALSE(stage.player->walking);
    EXPECT_TRUE(stage.player->moveQueue.empty());
    EXPECT_EQ(stage.player->dir, NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBlockedInput,
    ::testing::Values(BlockCase{"waiting", [](player::Player& p) { p.introAnimationWaiting = true; }},
                      BlockCase{"locked", [](player::Player& p) { p.locked = true; }},
                      BlockCase{"finished", [](player::Player& p) { p.finished = true; }},
                      BlockCase{"falling", [](player::Player& p) { p.falling = true; }}),
    [](const ::testing::TestParamInfo<BlockCase>& row) { return std::string(row.param.name); });

TEST(PlayerInput, AKeyPressedWhileWaitingIsNotWalkedOnceReleased) {
    CharacterStage stage;
    stage.player->introAnimationWaiting = true;
    stage.frame(keys(false, true, false, false));
    // Releasing the character before the extra frames gives a remembered key the chance to start a
    // step, which is what must not happen.
    stage.player->introAnimationWaiting = false;
    stage.frames(3);
    EXPECT_FALSE(stage.player->walking);
}

// On a slow phone a tap on the intro card's button comes down while the card shows and up in a
// later frame, once the character reads input again: a tap, not a swipe from the screen's corner.
TEST(PlayerInput, APressThatCameDownWhileWaitingIsMeasuredFromWhereItCameDown) {
    CharacterStage stage;
    stage.player->introAnimationWaiting = true;
    engine::InputSnapshot down;
    down.primaryWentDown = true;
    down.primaryDownPosition = ORIGIN + engine::Vec2(300.0f, -200.0f);
    // The press position has to be recorded even in a frame where input is otherwise ignored.
    // Without it the release at (700, 100) would be measured from (0, 0), exceed the tolerance on
    // both axes and walk the character to the right.
    stage.frame(down);
    stage.player->introAnimationWaiting = false;
    engine::InputSnapshot up;
    up.primaryWentUp = true;
    up.primaryUpPosition = down.primaryDownPosition;
    stage.frame(up);
    stage.frames(3);
    EXPECT_FALSE(stage.player->walking);
    EXPECT_TRUE(stage.player->moveQueue.empty());
}

TEST(PlayerInput, StepsQueuedBeforeTheWaitStillStartWhileWaiting) {
    CharacterStage stage;
    // Left starts at once and right stays queued behind it. Waiting stops new input from being
    // read, but not the queue from being worked off.
    stage.frame(keys(true, true, false, false));
    stage.player->introAnimationWaiting = true;
    stage.walkToEnd();
    EXPECT_EQ(stage.player->moveQueue.size(), 1u) << "kept while waiting";
    stage.frame();
    EXPECT_TRUE(stage.player->walking);
    EXPECT_TRUE(stage.player->moveQueue.empty());
}

class PlayerHeldQueue : public ::testing::TestWithParam<BlockCase> {};

// A step under way when the character is held runs to its end; what was queued behind it is dropped.
TEST_P(PlayerHeldQueue, QueuedStepsAreDiscardedOnceTheStepEnds) {
    CharacterStage stage({0.0f, 0.5f, 0.0f});
    // Right starts in this frame and forward is queued. The flag set next finds one step under way
    // and one pending, so the character has to end at x = 1 with z unchanged.
    stage.frame(keys(false, true, true, false));
    GetParam().block(*stage.player);
    stage.walkToEnd();
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(1.0f, 0.5f, 0.0f));
    EXPECT_TRUE(stage.player->walkAudio->isPlaying()) << "the run goes on while steps are queued";
    // The queue is dropped in the frame after arrival, not on arrival. That is why the footsteps
    // are still playing before this frame and silent after it.
    stage.frame();
    EXPECT_TRUE(stage.player->moveQueue.empty());
    EXPECT_FALSE(stage.player->walking);
    EXPECT_EQ(stage.animator().currentMotion(), "stopRunning");
    EXPECT_FALSE(stage.player->walkAudio->isPlaying());
    // A second of further frames shows that the dropped step does not start late.
    stage.frames(60);
    EXPECT_EQ(stage.character->localPosition, engine::Vec3(1.0f, 0.5f, 0.0f)) << "stays on the cell it reached";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerHeldQueue,
                         ::testing::Values(BlockCase{"locked", [](player::Player& p) { p.locked = true; }},
                                           BlockCase{"finished", [](player::Player& p) { p.finished = true; }}),
                         [](const ::testing::TestParamInfo<BlockCase>& row) { return std::string(row.param.name); });

TEST(PlayerInput, StepsQueuedBeforeReachingALockAreDiscardedNextFrame) {
    CharacterStage stage({0.0f, 0.5f, 0.0f});
    // Locks the character from inside the arrival message, the moment a cube it reaches could do
    // so. The queued forward step has to go although it was accepted before the lock.
    stage.messages->onArrival = [&stage](player::PlayerInfo&) { stage.player->locked = true; };
    stage.frame(keys(false, true, true, false));
    stage.walkToEnd();
    stage.frame();
    EXPECT_TRUE(stage.player->moveQueue.empty());
    EXPECT_FALSE(stage.player->walking);
    // One status message means one completed step; a second would show that the queued step was
    // walked too.
    EXPECT_EQ(stage.messages->count(player::CHECK_GAME_STATUS_MESSAGE), 1);
}

// Frames until the idle animation has been triggered `times` times; the seconds at each.
std::vector<float> idleMoments(CharacterStage& stage, int times, int limit = 60 * 30) {
    std::vector<float> moments;
    // Reading starts at the beginning of the trigger history, so an idle trigger from before the
    // call would be reported as happening in frame 1. Call this on a stage that has not idled yet.
    std::size_t seen = 0;
    for (int frame = 1; frame <= limit && static_cast<int>(moments.size()) < times; ++frame) {
        stage.frame();
        const auto& history = stage.triggers();
        for (; seen < history.size(); ++seen) {
            if (history[seen] == player::Player::IDDLE_ANIM_KEY) {
                moments.push_back(static_cast<float>(frame) * CharacterStage::DT);
            }
        }
    }
    return moments;
}

// The first wait is 5 seconds and the following ones 8, giving 5, 5 + 8 = 13 and 13 + 8 = 21.
TEST(PlayerIdle, FirstAfterFiveSecondsThenEveryEight) {
    CharacterStage stage;
    const std::vector<float> moments = idleMoments(stage, 3);
    ASSERT_EQ(moments.size(), 3u);
    EXPECT_NEAR(moments[0], 5.0f, 0.05f);
    EXPECT_NEAR(moments[1], 13.0f, 0.05f);
    EXPECT_NEAR(moments[2], 21.0f, 0.05f);
}

TEST(PlayerIdle, ACompletedStepRestartsTheWait) {
    CharacterStage stage;
    // Four of the five seconds pass before the step. If they still counted afterwards, the
    // animation would come about one second after arrival instead of five.
    stage.frames(4 * 60);
    stage.frame(keys(false, false, true, false));
    // The added one is the frame that read the key; the sum is used just for the failure message.
    const float walked = static_cast<float>(stage.walkToEnd() + 1) * CharacterStage::DT;
    const std::vector<float> moments = idleMoments(stage, 1);
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_NEAR(moments[0], 5.0f, 0.05f) << "after the step of " << walked << " s";
}

TEST(PlayerIdle, TheWaitStaysAtZeroWhileTheBoardWaits) {
    CharacterStage stage;
    stage.player->introAnimationWaiting = true;
    // Ten seconds is twice the first wait, so a timer running behind the flag would show up here,
    // or else as a moment earlier than 5 seconds below.
    EXPECT_TRUE(idleMoments(stage, 1, 10 * 60).empty());
    stage.player->introAnimationWaiting = false;
    const std::vector<float> moments = idleMoments(stage, 1);
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_NEAR(moments[0], 5.0f, 0.05f);
}

class PlayerNoIdle : public ::testing::TestWithParam<BlockCase> {};

TEST_P(PlayerNoIdle, NeverIdlesAgain) {
    CharacterStage stage;
    GetParam().block(*stage.player);
    // One frame lets the character notice the flag. Clearing it afterwards must not bring the idle
    // animation back, so the stop has to outlast the flag that caused it.
    stage.frame();
    stage.player->finished = false;
    stage.player->falling = false;
    EXPECT_TRUE(idleMoments(stage, 1, 20 * 60).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerNoIdle,
                         ::testing::Values(BlockCase{"finished", [](player::Player& p) { p.finished = true; }},
                                           BlockCase{"falling", [](player::Player& p) { p.falling = true; }}),
                         [](const ::testing::TestParamInfo<BlockCase>& row) { return std::string(row.param.name); });

TEST(PlayerIdle, BreathesThreeTimesBackToBack) {
    CharacterStage stage;
    const auto breath = stage.player->breathAudio;
    const float length = breath->clipLength();
    // The start times below are checked to within 0.05 seconds, which says little about a clip
    // that is hardly longer than that.
    ASSERT_GT(length, 0.2f);
    // Runs up to the frame of the first idle trigger, in which the first breath has already
    // started. The frames counted below are measured from there.
    ASSERT_EQ(idleMoments(stage, 1).size(), 1u);
    EXPECT_EQ(stage.plays(breath), 1);
    std::vector<int> startFrames;
    int before = stage.plays(breath);
    // Five clip lengths leave room for a fourth breath, so the count of 3 is a real limit and not
    // the end of the observation.
    for (int frame = 1; frame <= static_cast<int>(5.0f * length * 60.0f); ++frame) {
        stage.frame();
        if (stage.plays(breath) != before) {
            before = stage.plays(breath);
            startFrames.push_back(frame);
        }
    }
    EXPECT_EQ(stage.plays(breath), 3);
    // Two starts are seen in the loop because the first of the three breaths came before it.
    ASSERT_EQ(startFrames.size(), 2u);
    EXPECT_NEAR(static_cast<float>(startFrames[0]) * CharacterStage::DT, length, 0.05f);
    EXPECT_NEAR(static_cast<float>(startFrames[1] - startFrames[0]) * CharacterStage::DT, length, 0.05f);
    EXPECT_EQ(stage.engine->routines().running(), 0u) << "ends a clip length after the third breath";
}

TEST(PlayerIdle, SilentWithTheSoundSwitchOff) {
    CharacterStage stage;
    data::runState(*stage.engine).audioSoundOpen = false;
    // The animation still runs with the sound off; it is the breathing that is left out, and no
    // routine remains waiting for it.
    ASSERT_EQ(idleMoments(stage, 1).size(), 1u);
    stage.frames(5 * 60);
    EXPECT_EQ(stage.plays(stage.player->breathAudio), 0);
    EXPECT_EQ(stage.engine->routines().running(), 0u);
}

TEST(PlayerIdle, TheBreathingEndsWithTheCharacter) {
    CharacterStage stage;
    ASSERT_EQ(idleMoments(stage, 1).size(), 1u);
    // Makes sure a breathing routine is running, so that the zero after the destruction proves it
    // was ended and had not simply never begun.
    ASSERT_EQ(stage.engine->routines().running(), 1u);
    stage.engine->scene().destroy(*stage.character);
    stage.frames(3 * 60);
    EXPECT_TRUE(stage.character.empty());
    EXPECT_EQ(stage.engine->routines().running(), 0u);
}

TEST(PlayerStart, TakesTheAnimatorAndTheThreeSourcesInTheirOrder) {
    CharacterStage stage;
    EXPECT_EQ(stage.player->playerAnim.get(), &stage.animator());
    ASSERT_NE(stage.player->dieAudio.get(), nullptr);
    ASSERT_NE(stage.player->walkAudio.get(), nullptr);
    ASSERT_NE(stage.player->breathAudio.get(), nullptr);
    // The sources are told apart by the order of their components, so the clip names show whether
    // each field received the right one.
    EXPECT_EQ(stage.player->dieAudio->clip->name, "death");
    EXPECT_EQ(stage.player->walkAudio->clip->name, "walk");
    EXPECT_EQ(stage.player->breathAudio->clip->name, "breath");
}

TEST(PlayerStart, TheRecordNamesTheCellTheCharacterWasPlacedOn) {
    // The record keeps the row in x, taken from -z, and the column in y, taken from x. Position
    // (3, 0.5, -2) is therefore row 2, column 3.
    CharacterStage stage({3.0f, 0.5f, -2.0f});
    EXPECT_EQ(stage.player->pInfo.x, 2);
    EXPECT_EQ(stage.player->pInfo.y, 3);
}

struct ClampCase {
    const char* name;
    float set;
    float kept;
};

class PlayerSettings : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PlayerSettings, AreKeptBetweenZeroAndTenAtCreation) {
    test::TestEngine e;
    engine::SceneObject& object = e->scene().createObject("character");
    auto& character = object.addComponent<player::Player>();
    // The settings are written before wake(), where they are clamped; no frame has to run for the
    // limits to apply.
    character.fallSpeed = GetParam().set;
    character.walkSpeed = GetParam().set;
    character.fallDelay = GetParam().set;
    e->scene().wake(object);
    EXPECT_EQ(character.fallSpeed, GetParam().kept);
    EXPECT_EQ(character.walkSpeed, GetParam().kept);
    EXPECT_EQ(character.fallDelay, GetParam().kept);
}

// 12 comes down to 10 and -1 up to 0, while 10 itself is still allowed.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerSettings,
                         ::testing::Values(ClampCase{"inside", 2.5f, 2.5f}, ClampCase{"above", 12.0f, 10.0f},
                                           ClampCase{"below", -1.0f, 0.0f}, ClampCase{"top", 10.0f, 10.0f}),
                         [](const ::testing::TestParamInfo<ClampCase>& row) { return std::string(row.param.name); });

}  // namespace

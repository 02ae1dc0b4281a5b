/*
 * Plays whole levels of the flow pack through a FlowStage and checks what follows a win, a finish,
 * a loss or a restart. A test opens a level with play(), presses a key and then runs frames until
 * a named message has been sent, so messages mark the points at which state is read. Counts of
 * messages and the frame each was first sent show order, repeats and delays. Waits stand in
 * ASSERT_TRUE, so later lines can rely on the message having come. Tests that need earlier
 * progress write it to a data folder before the stage is made on it.
 */
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "board/cube.h"
#include "data/run_state.h"
#include "engine/animator.h"
#include "engine/particle_effect.h"
#include "player/player.h"
#include "player/player_messages.h"
#include "screens/flow_stage.h"
#include "support/case_name.h"
#include "screens/screens_messages.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <ostream>
#include <string>

namespace {

using app::ScriptKey;
using test::FlowStage;

// The flow pack: 1 a one-step win, 2 a finish reached with two cubes left, 3 a step off the board,
// 4 two characters, 5 a finish reached with only a hidden cube left, 6 the last level.
constexpr std::int32_t WIN_LEVEL = 1;
constexpr std::int32_t CRUSH_LEVEL = 2;
constexpr std::int32_t FALL_LEVEL = 3;
constexpr std::int32_t TWO_CHARACTERS_LEVEL = 4;
constexpr std::int32_t HIDDEN_CUBE_LEVEL = 5;
constexpr std::int32_t LAST_LEVEL = 6;
constexpr int FRAMES_PER_SECOND = 60;

// Counts starts of the death animation, not whether it is playing: a second trigger for the same
// death gives 2, and a character that never died gives 0.
int dieTriggers(player::Player& character) {
    const auto& history = character.playerAnim->triggerHistory();
    return static_cast<int>(std::count(history.begin(), history.end(), std::string(player::Player::DIE_ANIM_KEY)));
}

TEST(Win, ASingleCharacterClearingTheBoardStoresProgressAndLoadsTheNextLevelUnderFullCover) {
    FlowStage s;
    s.play(WIN_LEVEL);
    // What the screen shows at each message of the way to the next level.
    struct Moment {
        std::string name;
        float cover;
        std::int32_t level;
        bool platformShown;
    };
    std::vector<Moment> moments;
    // The trace takes its snapshot while a message is being sent, so cover, level and board are
    // those of that moment and not of the end of the frame. The name is copied into a string
    // because a view need not outlive the call.
    s.h.engine().messages().setTrace([&](std::string_view name) {
        moments.push_back({std::string(name), s.gameCover(), data::runState(s.h.engine()).selectedLevel,
                           s.game().board.platform->activeSelf()});
    });
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.h.framesUntil([&] {
        return !moments.empty() && moments.back().name == screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE;
    }));

    std::vector<std::string> names;
    for (const Moment& m : moments) {
        names.push_back(m.name);
    }
    // Comparing the whole list fixes the order and also rules out any extra message. It gives the
    // indices used below their meaning: 2 is the win sound, 3 the level selection, 4 the music and
    // 5 the unlocking of the player.
    EXPECT_EQ(names, test::messageNames({player::BREAK_CUBE_MESSAGE, player::CHECK_GAME_STATUS_MESSAGE,
                                         audio::PLAY_BOLUM_GECME_SOUND_MESSAGE, screens::SELECT_LAST_LEVEL_MESSAGE,
                                         audio::PLAY_RANDOM_MUSIC_MESSAGE,
                                         screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE}));
    EXPECT_EQ(moments[2].level, WIN_LEVEL) << "the win is told while level 1 is still in play";
    EXPECT_GE(moments[3].cover, 1.0f) << "the next level is built behind the full cover";
    EXPECT_EQ(moments[4].level, WIN_LEVEL + 1);
    EXPECT_TRUE(moments[4].platformShown) << "the board is shown after it is built, still under the cover";
    EXPECT_LE(moments[5].cover, 0.0f);
    // Progress is the number of the highest level won, so winning level 1 from nothing stores 1.
    // The next check wants the level list's copy in memory to agree with it.
    EXPECT_EQ(s.storedProgress(), 1);
    EXPECT_EQ(s.game().levelSelect.lastLevel, 1);
    EXPECT_EQ(s.h.board()[1], "o f ") << "level 2's first row";
}

TEST(Win, FinishEffectsPlayOnEveryFinishCubeOfTheWonLevel) {
    FlowStage s;
    s.play(WIN_LEVEL);
    // Looked up before the step and read again at the win sound, while level 1 is still in play.
    // Running on to the next level before reading it would outlast the board this cube belongs to.
    board::Cube* finish = s.h.cube(0, 1);
    ASSERT_NE(finish, nullptr);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE));
    EXPECT_TRUE(finish->finishParticle->isPlaying());
    for (std::size_t i = 0; i < s.game().board.playerCubes.size(); ++i) {
        EXPECT_TRUE(s.h.player(i)->finished) << "no character of a won level takes input";
    }
}

// In every row storedAfter is the larger of stored and won: 0 and 1 give 1, 3 and 1 give 3, 1 and
// 1 give 1. A replay must never lower the progress.
struct ProgressCase {
    const char* name;
    std::int32_t stored;
    std::int32_t won;
    std::int32_t storedAfter;
};

class WinProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(WinProgress, OnlyTheNewestOpenLevelRaisesTheStoredProgress) {
    test::TempDir data;
    // The stage is handed this folder when it is made, so the progress has to be on disk before
    // that.
    test::storeProgress(data.path(), GetParam().stored);
    FlowStage s("flow", data.path());
    s.play(GetParam().won);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE));
    EXPECT_EQ(s.storedProgress(), GetParam().storedAfter);
    EXPECT_EQ(s.game().levelSelect.lastLevel, GetParam().storedAfter);
    ASSERT_TRUE(s.runUntilSent(screens::SELECT_LAST_LEVEL_MESSAGE));
    // The next level is counted from the level won, not from the progress: with 3 stored and level
    // 1 won it is 2, not 4.
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, GetParam().won + 1) << "the next level follows either way";
}

INSTANTIATE_TEST_SUITE_P(Levels, WinProgress,
                         ::testing::Values(ProgressCase{"NewestOpenLevel", 0, 1, 1},
                                           ProgressCase{"OlderLevelReplayed", 3, 1, 3},
                                           ProgressCase{"LevelOfTheStoredProgress", 1, 1, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Win, TheLastLevelEndsTheGameWithoutStoringProgress) {
    test::TempDir data;
    // Stores 5, as if all levels before the last were won. An ordinary win of level 6 would then
    // raise it to 6, so finding 5 at the end shows that the last level takes another path.
    test::storeProgress(data.path(), LAST_LEVEL - 1);
    FlowStage s("flow", data.path());
    s.play(LAST_LEVEL);
    s.h.key(ScriptKey::Right);
    // Waits on the log line because this path sends no win sound, which the count of 0 below
    // confirms.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.logContains("oyun bitti"); }, 200));
    EXPECT_TRUE(s.transition().gameFinish);
    EXPECT_FALSE(s.transition().gameToGame);
    ASSERT_TRUE(s.runUntilSent(screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE));
    EXPECT_FALSE(s.game().board.platform->activeSelf()) << "the finish takes the board away under the cover";
    EXPECT_EQ(s.count(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE), 0);
    EXPECT_EQ(s.count(screens::SELECT_LAST_LEVEL_MESSAGE), 0);
    EXPECT_EQ(s.storedProgress(), LAST_LEVEL - 1);
    // The ending is told once, though frames went on running after it began.
    EXPECT_EQ(std::count(s.h.log().begin(), s.h.log().end(), "oyun bitti"), 1);
}

// One state of the stored progress before the last level is played. The rows put 59, 59 and 5 in
// the way of a pack of six levels, under the game's own key or the pack's, and the ending must
// come in each.
struct PackEndingCase {
    const char* about;
    // What the data folder holds before the pack is played: "{}" filled in with the pack's key.
    std::string prefs;
    // The game's own progress, which the pack leaves as it was; -1: none.
    std::int32_t ownProgress;
};

class PackEnding : public ::testing::TestWithParam<PackEndingCase> {};

// A pack's last level won brings its ending, whatever progress the game's own levels stored and
// whatever the pack's own holds beyond its levels.
TEST_P(PackEnding, TheLastLevelWonBringsTheEnding) {
    test::TempDir data;
    std::string prefs = GetParam().prefs;
    // Only a row with the placeholder is changed: the two characters "{}" give way to the pack's
    // key, so {"{}": 59} becomes an object with that key and the value 59. A row without it is
    // written as it stands.
    if (const std::size_t at = prefs.find("{}"); at != std::string::npos) {
        prefs.replace(at, 2, test::packProgressKeys("flow").key(data::PlayerController::LAST_LEVEL_KEY));
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // stage is made on the folder.
    std::ofstream(data.path() / "prefs.json") << prefs;
    FlowStage s("flow", data.path());
    s.play(LAST_LEVEL);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.logContains("oyun bitti"); }, 200));
    EXPECT_TRUE(s.transition().gameFinish);
    // The default of -1 stands for a missing key. A pack that wrote its win under the game's key
    // would turn the 2 of the third row, or the -1 of the second, into something else.
    EXPECT_EQ(s.h.engine().prefs().getInt("player.last.level", -1), GetParam().ownProgress);
}

INSTANTIATE_TEST_SUITE_P(
    Progress, PackEnding,
    ::testing::Values(PackEndingCase{"the game's own 60 levels nearly won", R"({"player.last.level": 59})", 59},
                      PackEndingCase{"the pack's own beyond its levels", R"({"{}": 59})", -1},
                      PackEndingCase{"the pack's own at its last level", R"({"{}": 5, "player.last.level": 2})", 2}),
    [](const auto& row) { return test::caseName(row.param.about); });

TEST(Loss, AFinishReachedWithCubesLeftCrashesEveryOtherCubeAndReturnsAfterTheDeath) {
    FlowStage s;
    s.play(CRUSH_LEVEL);
    board::Cube* left = s.h.cube(1, 0);
    board::Cube* right = s.h.cube(1, 1);
    board::Cube* finish = s.h.cube(0, 1);
    ASSERT_TRUE(left != nullptr && right != nullptr && finish != nullptr);
    player::Player& character = *s.h.player();
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(player::CHECK_GAME_STATUS_MESSAGE));

    EXPECT_TRUE(s.game().rules.isGameOver);
    EXPECT_TRUE(s.game().rules.startGameOverTextAnimationEnabled);
    EXPECT_TRUE(left->killing);
    EXPECT_TRUE(right->killing);
    EXPECT_FALSE(finish->killing) << "finish cubes stay";
    // The cubes are sent to where the character stands, so the target is compared as a world
    // position, with a small tolerance for float arithmetic.
    EXPECT_LT(glm::distance(left->killPosition, character.object().worldPosition()), 1e-4f);
    // One sound for each of the two cubes set off; the finish cube adds none.
    EXPECT_EQ(s.count(audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE), 2);

    ASSERT_TRUE(s.runUntilSent(board::KILL_PLAYER_ANIMATION_MESSAGE));
    // The first arrival starts the clock for the return. The wait above guarantees that a frame is
    // there to dereference.
    const std::uint64_t firstCrash = *s.firstFrame(board::KILL_PLAYER_ANIMATION_MESSAGE);
    ASSERT_TRUE(s.runUntilSent(player::GO_GAME_TO_LEVEL_MESSAGE));
    EXPECT_EQ(s.count(board::KILL_PLAYER_ANIMATION_MESSAGE), 2) << "each cube reports its own arrival";
    EXPECT_EQ(dieTriggers(character), 1) << "the death animation starts once";
    // The return is due 2.5 seconds after the first crash, 2.5 * 60 = 150 frames, give or take
    // one. The second cube's arrival must not start that wait again.
    const std::uint64_t back = *s.firstFrame(player::GO_GAME_TO_LEVEL_MESSAGE);
    EXPECT_NEAR(static_cast<double>(back - firstCrash), 2.5 * FRAMES_PER_SECOND, 1.0);

    ASSERT_TRUE(s.runUntilSent(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE));
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_FALSE(s.game().board.platformCubes.has_value()) << "the board is cleared on the way back";
    // A loss stores nothing, so a fresh stage still holds 0.
    EXPECT_EQ(s.storedProgress(), 0);
}

TEST(Loss, TwoEquallyNearCharactersTakeTheCubeOnTheOneListedFirst) {
    FlowStage s;
    s.play(TWO_CHARACTERS_LEVEL);
    player::Player& first = *s.h.player(0);
    player::Player& second = *s.h.player(1);
    // Positions are set directly, without a step, to make an exact tie. A later character must be
    // strictly nearer to be chosen: at distances 1 and 1 the first is kept, at 1 and 0.5 the
    // second wins.
    first.object().localPosition = {0.0f, 0.5f, 1.0f};
    second.object().localPosition = {0.0f, 0.5f, -1.0f};
    // Both one unit from the cube at row 0, column 0.
    EXPECT_EQ(s.game().getNearestPlayer(s.h.cube(0, 0)->object().worldPosition()), &first);
    second.object().localPosition = {0.0f, 0.5f, -0.5f};
    EXPECT_EQ(s.game().getNearestPlayer(s.h.cube(0, 0)->object().worldPosition()), &second);
}

TEST(Loss, AFinishReachedWithOnlyHiddenCubesLeftReturnsAsLateAsACrush) {
    // The first run measures the delay from crash to cleared board, and the second is held to that
    // number. Changing the crush delay alone therefore fails this test, as both kinds of loss have
    // to keep the same pace.
    FlowStage crush;
    crush.play(CRUSH_LEVEL);
    crush.h.key(ScriptKey::Right);
    ASSERT_TRUE(crush.runUntilSent(board::KILL_PLAYER_ANIMATION_MESSAGE));
    const std::uint64_t crushed = *crush.firstFrame(board::KILL_PLAYER_ANIMATION_MESSAGE);
    ASSERT_TRUE(crush.runUntilSent(board::CLEAR_PLATFORM_MESSAGE));
    const std::uint64_t crushReturn = *crush.firstFrame(board::CLEAR_PLATFORM_MESSAGE) - crushed;

    FlowStage s;
    s.play(HIDDEN_CUBE_LEVEL);
    board::Cube* hidden = s.h.cube(1, 0);
    ASSERT_NE(hidden, nullptr);
    // The level must really start with its remaining cube inactive, or the test would only repeat
    // the ordinary crush.
    ASSERT_FALSE(hidden->object().activeSelf());
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(player::CHECK_GAME_STATUS_MESSAGE));
    // With no crash to count from, the clock starts at the status check that finds the loss. The
    // two starting points differ, so the comparison below allows two frames.
    const std::uint64_t lost = *s.firstFrame(player::CHECK_GAME_STATUS_MESSAGE);
    EXPECT_TRUE(s.game().rules.isGameOver);
    EXPECT_TRUE(s.transition().gameToLevel) << "nothing will crash, so the way back is set off now";
    // Gives a crash a full second to show up before its absence is checked.
    s.h.frames(FRAMES_PER_SECOND);
    EXPECT_EQ(s.count(board::KILL_PLAYER_ANIMATION_MESSAGE), 0);
    EXPECT_EQ(dieTriggers(*s.h.player()), 0) << "nothing fell on the character";
    ASSERT_TRUE(s.runUntilSent(board::CLEAR_PLATFORM_MESSAGE));
    EXPECT_NEAR(static_cast<double>(*s.firstFrame(board::CLEAR_PLATFORM_MESSAGE) - lost),
                static_cast<double>(crushReturn), 2.0);
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
}

TEST(Loss, FallingEndsTheLevelAtOnceAndOnlyOnce) {
    FlowStage s;
    s.play(FALL_LEVEL);
    s.h.key(ScriptKey::Left);
    // The loss has two stages: the text is asked for first, while no way back is set off, and the
    // report that ends the level comes later.
    ASSERT_TRUE(s.runUntilSent(player::SHOW_GAME_OVER_TEXT_MESSAGE));
    EXPECT_TRUE(s.game().rules.startGameOverTextAnimationEnabled) << "the text fades in from the death, not the drop";
    EXPECT_TRUE(s.game().rules.gameOverText->object().activeInHierarchy()) << "over the game screen, where it is seen";
    EXPECT_FALSE(s.transition().gameToLevel);
    ASSERT_TRUE(s.runUntilSent(player::GAME_OVER_PLAYER_FALLED_MESSAGE));
    EXPECT_TRUE(s.transition().gameToLevel) << "the way back starts in the frame of the first report";
    EXPECT_TRUE(s.game().rules.isGameOver);
    // Measured from the first of many reports. The board is due to be cleared 60 + 1 = 61 frames
    // later, give or take one; if each report started the cover again, it would come later than
    // that.
    const std::uint64_t fell = *s.firstFrame(player::GAME_OVER_PLAYER_FALLED_MESSAGE);
    ASSERT_TRUE(s.runUntilSent(board::CLEAR_PLATFORM_MESSAGE));
    EXPECT_GT(s.count(player::GAME_OVER_PLAYER_FALLED_MESSAGE), 1) << "the character keeps reporting while it drops";
    // One second of rising cover, then the swap.
    EXPECT_NEAR(static_cast<double>(*s.firstFrame(board::CLEAR_PLATFORM_MESSAGE) - fell), FRAMES_PER_SECOND + 1.0, 1.0);
    // Many reports, one clearing: a way back already under way is not set off again.
    EXPECT_EQ(s.count(board::CLEAR_PLATFORM_MESSAGE), 1);
    EXPECT_FALSE(s.game().rules.gameOverText->object().activeInHierarchy());
}

TEST(Finish, TheFirstOfTwoCharactersToFinishIsHeldUntilTheOtherArrives) {
    FlowStage s;
    s.play(TWO_CHARACTERS_LEVEL);
    player::Player& top = *s.h.player(0);
    player::Player& bottom = *s.h.player(1);
    s.h.key(ScriptKey::Right);
    // Each character's step brings its own status check, so a count of 2 means both have arrived.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.count(player::CHECK_GAME_STATUS_MESSAGE) == 2; }));
    s.h.frames(2);
    EXPECT_TRUE(bottom.finished);
    EXPECT_TRUE(bottom.locked) << "held on its finish cube";
    EXPECT_FALSE(top.finished);
    EXPECT_EQ(s.count(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE), 0);

    // The key goes to both characters. Only the lock keeps the bottom one at column 1 while the
    // top one makes its second step.
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE));
    EXPECT_EQ(bottom.pInfo.y, 1) << "the held character did not take the second step";
    EXPECT_TRUE(top.finished);
    // Progress jumps from 0 straight to 4, the number of the level won, and does not go up by one.
    EXPECT_EQ(s.game().levelSelect.lastLevel, TWO_CHARACTERS_LEVEL);
}

// The fade's own default, slower than the scene's setting: a fade still under way when the text is
// hidden shows whether hiding stops it.
constexpr float DEFAULT_FADE_PER_SECOND = 0.1f;

// A level in play, its game-over text fading at the default speed.
struct SlowGameOverText : ::testing::Test {
    // The members are ready before this body runs, so text is already bound when play() is called.
    // The fixture relies on play() keeping the same canvas object.
    SlowGameOverText() {
        s.play(WIN_LEVEL);
        s.game().rules.gameOverTextAnimationConst = DEFAULT_FADE_PER_SECOND;
    }
    // Has to stay declared above text, whose initializer reads it: members are initialized in the
    // order of their declaration.
    FlowStage s;
    engine::UiAlpha& text = *s.game().rules.gameOverTextCanvas;
};

TEST_F(SlowGameOverText, FadesInAtItsSpeedAndStopsOnceFull) {
    s.game().showGameOverText();
    // 5 seconds at 0.1 per second make 0.5.
    s.h.frames(5 * FRAMES_PER_SECOND);
    EXPECT_NEAR(text.alpha, 0.5f, 0.01f);
    s.game().showGameOverText();
    EXPECT_NEAR(text.alpha, 0.5f, 0.01f) << "a second show does not start over";
    // 11 seconds in all would come to 1.1, safely past full, so the fade must have switched itself
    // off by now.
    s.h.frames(6 * FRAMES_PER_SECOND);
    EXPECT_FALSE(s.game().rules.startGameOverTextAnimationEnabled);
    // Kept as read, since the last step may carry alpha a little over 1. What matters is that it
    // no longer changes.
    const float full = text.alpha;
    EXPECT_GE(full, 1.0f);
    s.h.frames(10);
    EXPECT_EQ(text.alpha, full);
}

TEST_F(SlowGameOverText, HidingStopsTheFadeAndTheTextStaysHidden) {
    s.game().showGameOverText();
    // Leaves the text at about 0.2 and still rising, so hiding has a running fade to stop.
    s.h.frames(2 * FRAMES_PER_SECOND);
    s.game().hideGameOverText();
    EXPECT_EQ(text.alpha, 0.0f);
    EXPECT_FALSE(s.game().rules.startGameOverTextAnimationEnabled);
    // A full fade takes 10 seconds at this speed, so one that had survived the hiding would be
    // plainly visible after 11.
    s.h.frames(11 * FRAMES_PER_SECOND);
    EXPECT_EQ(text.alpha, 0.0f);
    s.game().showGameOverText();
    s.h.frames(FRAMES_PER_SECOND);
    EXPECT_GT(text.alpha, 0.0f) << "the next loss shows it again";
}

TEST(GameOverText, TheLossIsFullyShownWithinHalfASecond) {
    FlowStage s;
    s.play(FALL_LEVEL);
    s.h.key(ScriptKey::Left);
    ASSERT_TRUE(s.runUntilSent(player::SHOW_GAME_OVER_TEXT_MESSAGE));
    // 30 frames at the scene's own speed, which must therefore be at least about 2 per second. At
    // the slow default the text would only have reached 0.05.
    s.h.frames(FRAMES_PER_SECOND / 2);
    EXPECT_GE(s.game().rules.gameOverTextCanvas->alpha, 1.0f);
    EXPECT_TRUE(s.game().rules.gameOverText->object().activeInHierarchy());
}

struct RestartCase {
    const char* name;
    std::int32_t level;
    ScriptKey step;
    // The message after which the level is lost and the restart control is pressed.
    std::string_view lost;
    // Frames of the loss before the press.
    int framesLost;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// in place of the raw bytes of the struct.
void PrintTo(const RestartCase& row, std::ostream* out) { *out << row.name; }

class GameOverTextRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(GameOverTextRestart, LeavesTheTextHiddenOverTheNewAttempt) {
    const RestartCase& row = GetParam();
    // A fade still under way at the press, and one the scene's speed has already finished.
    for (const bool stillFading : {true, false}) {
        // Each pass gets a stage of its own, so the slow speed set in the first does not carry
        // over to the second.
        FlowStage s;
        s.play(row.level);
        if (stillFading) {
            s.game().rules.gameOverTextAnimationConst = DEFAULT_FADE_PER_SECOND;
        }
        s.h.key(row.step);
        ASSERT_TRUE(s.runUntilSent(row.lost));
        // The wait must end before the way back begins, as the next check demands. In the crush
        // row, 30 frames lie well within the 150 between crash and return.
        s.h.frames(row.framesLost);
        ASSERT_FALSE(s.transition().anyTransitionPlaying()) << "the restart control answers";
        // Makes sure there is something to hide: a fade still running or text already visible.
        // Otherwise the zero alpha below would prove nothing.
        ASSERT_TRUE(s.game().rules.startGameOverTextAnimationEnabled ||
                    s.game().rules.gameOverTextCanvas->alpha > 0.0f);
        s.h.click("game.restart");
        ASSERT_TRUE(s.game().board.platformCubes.has_value()) << "a new attempt";
        // Time for a fade that outlived the restart to show itself: 3 seconds at the slow speed
        // would add 0.3.
        s.h.frames(3 * FRAMES_PER_SECOND);
        EXPECT_EQ(s.game().rules.gameOverTextCanvas->alpha, 0.0f) << (stillFading ? "still fading" : "shown in full");
        EXPECT_FALSE(s.game().rules.startGameOverTextAnimationEnabled);
    }
}

// The fall is pressed for while the character still drops, the crash once the cubes have landed.
INSTANTIATE_TEST_SUITE_P(Losses, GameOverTextRestart,
                         ::testing::Values(RestartCase{"DuringAFall", FALL_LEVEL, ScriptKey::Left,
                                                       player::SHOW_GAME_OVER_TEXT_MESSAGE, 30},
                                           RestartCase{"DuringACrush", CRUSH_LEVEL, ScriptKey::Right,
                                                       board::KILL_PLAYER_ANIMATION_MESSAGE, 30}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GameOverText, PickingALevelSoonAfterALossFadesNothingInOverTheLiveBoard) {
    FlowStage s;
    s.play(FALL_LEVEL);
    // A fade of 10 seconds outlasts the way back to the level list, so it is still running when
    // the next level is picked.
    s.game().rules.gameOverTextAnimationConst = DEFAULT_FADE_PER_SECOND;
    s.h.key(ScriptKey::Left);
    ASSERT_TRUE(s.runUntilSent(board::CLEAR_PLATFORM_MESSAGE));
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().anyTransitionPlaying(); }));
    ASSERT_TRUE(s.game().rules.startGameOverTextAnimationEnabled) << "the loss's fade is still under way";
    s.h.frames(FRAMES_PER_SECOND);
    s.h.click("1");
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().anyTransitionPlaying(); }));
    ASSERT_TRUE(s.game().navigation.gamePanel->activeSelf());
    // Checked after every second, not only at the end, so that text which appears for a while and
    // goes again is caught too.
    for (int second = 0; second < 8; ++second) {
        s.h.frames(FRAMES_PER_SECOND);
        EXPECT_EQ(s.game().rules.gameOverTextCanvas->alpha, 0.0f) << "after " << second + 1 << " s of play";
    }
}

}  // namespace

/*
 * Pins down the frame on which each screen transition sends its messages, swaps its panels and
 * lowers its covers. The timing tests bring a stage to a starting screen, start one transition and
 * compare everything sent over the next sixteen frames. The remaining tests read the transition's
 * counters, covers and flags between single frames. Most use quarter-second steps, which makes
 * frame numbers follow directly from the durations.
 */
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "rules/rules_messages.h"
#include "screens/flow_stage.h"
#include "screens/screens_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

namespace {

using test::FlowStage;

// A quarter second is exact in binary, so every counter lands on 0 exactly where it should.
constexpr float QUARTER = 0.25f;

// The names are views of the harness's trace, read while it stands still.
using Timeline = std::vector<std::pair<std::uint64_t, std::string_view>>;

// The messages sent from `start` on, each with its frame counted from the first frame after it.
Timeline timelineFrom(const FlowStage& s, std::size_t traceStart, std::uint64_t firstFrame) {
    // Entries from traceStart on must not be older than firstFrame, as the unsigned subtraction
    // would wrap. The result is usable only while the trace doesn't grow, since it holds views of
    // its names.
    Timeline timeline;
    const auto& trace = s.h.trace();
    for (std::size_t i = traceStart; i < trace.size(); ++i) {
        timeline.emplace_back(trace[i].frame - firstFrame, trace[i].name);
    }
    return timeline;
}

// One transition: how to reach its starting screen, the call that starts it, and each message with
// its frame, counting the first frame after the call as 0.
struct TimingCase {
    const char* name;
    std::function<void(FlowStage&)> prepare;
    std::function<void(game::GameScript&)> start;
    Timeline expected;
};

class TransitionTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TransitionTiming, SendsItsMessagesAtTheirFrames) {
    FlowStage s;
    GetParam().prepare(s);
    // Both marks are taken after the preparation and before the start, so messages sent on the way
    // to the starting screen don't count.
    const std::size_t traceStart = s.h.trace().size();
    const std::uint64_t firstFrame = s.h.session().nextFrame();
    GetParam().start(s.game());
    // Four seconds, well past the latest expected message on frame 10, so a stray extra message
    // also fails the comparison.
    s.h.frames(16, QUARTER);
    // For LobbyToLevel, frames 0 to 3 use up the one-second rise and frame 4 swaps. Frames 4 to 9
    // use up the 1.5-second fall, so the end comes on frame 10. In GameToLevel a delay of 0.5 adds
    // two frames, moving the swap from 4 to 6.
    EXPECT_EQ(timelineFrom(s, traceStart, firstFrame), GetParam().expected);
}

// Nothing to do, as a new stage already stands in the lobby.
void fromLobby(FlowStage&) {}
// Switches the panels directly, so no earlier transition is left running or adds to the timing.
void fromLevelSelect(FlowStage& s) {
    s.game().hideLobbyPanel();
    s.game().showLevelPanel();
}
void fromGame(FlowStage& s) { s.play(1); }

// Each end comes one frame after its time ran out, because the time is tested before it is lowered.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TransitionTiming,
    ::testing::Values(
        TimingCase{"LobbyToLevel", fromLobby, [](game::GameScript& g) { g.goLobbyToLevel(); },
                   {{4, screens::LEVEL_SCROLL_RIGHT_MESSAGE}, {10, audio::AUDIO_BUTTON_ACTIVATE_MESSAGE}}},
        TimingCase{"LevelToGame", fromLevelSelect, [](game::GameScript& g) { g.goLevelToGame(); },
                   {{3, rules::HIDE_GAME_OVER_TEXT_MESSAGE}, {4, audio::PLAY_RANDOM_MUSIC_MESSAGE}, {8, board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE}}},
        TimingCase{"GameToLevel", fromGame, [](game::GameScript& g) { g.goGameToLevel(0.0f); },
                   {{4, board::CLEAR_PLATFORM_MESSAGE}, {4, audio::PLAY_GIRIS_MUSIC_MESSAGE}, {4, screens::LEVEL_SCROLL_RIGHT_MESSAGE}, {4, screens::SET_KIRA_WAKEUP_FIRST_MESSAGE}}},
        TimingCase{"GameToLevelAfterHalfASecond", fromGame, [](game::GameScript& g) { g.goGameToLevel(0.5f); },
                   {{6, board::CLEAR_PLATFORM_MESSAGE}, {6, audio::PLAY_GIRIS_MUSIC_MESSAGE}, {6, screens::LEVEL_SCROLL_RIGHT_MESSAGE}, {6, screens::SET_KIRA_WAKEUP_FIRST_MESSAGE}}},
        TimingCase{"GameToGame", fromGame, [](game::GameScript& g) { g.goGameToGame(); },
                   {{3, screens::SELECT_LAST_LEVEL_MESSAGE}, {3, audio::PLAY_RANDOM_MUSIC_MESSAGE}, {7, screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE}}},
        TimingCase{"GameFinish", fromGame, [](game::GameScript& g) { g.goGameFinish(); },
                   {{7, screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE}}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PanelTransition, CoversKeepTheirColourAndAreNotClampedWhileTheyFade) {
    FlowStage s;
    s.transition().lobbyBlockObject->color = {0.1f, 0.2f, 0.3f, 0.0f};
    s.game().goLobbyToLevel();
    // 0.3 s steps overshoot the one-second rise: four frames leave the cover at 1.2.
    s.h.frames(4, 0.3f);
    const engine::Color cover = s.transition().lobbyBlockObject->color;
    EXPECT_FLOAT_EQ(cover.a, 1.2f);
    EXPECT_EQ(cover.r, 0.1f);
    EXPECT_EQ(cover.g, 0.2f);
    EXPECT_EQ(cover.b, 0.3f);
    EXPECT_TRUE(s.game().navigation.lobbyObject->activeSelf()) << "the swap waits for the frame after the rise";
}

TEST(PanelTransition, TheFirstFallingFrameShowsTheLoweredCoverThenSwapsAndStartsTheFadeFromFull) {
    FlowStage s;
    s.game().goLobbyToLevel();
    // The fifth frame is the first after the rise: it does the swap and already lowers the level
    // cover by one step.
    s.h.frames(5, QUARTER);
    EXPECT_FALSE(s.game().navigation.lobbyObject->activeSelf());
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FLOAT_EQ(s.levelCover(), 1.0f - QUARTER / 1.5f);
    // The counter is put back to full after the cover was drawn lowered, so the next frame
    // computes the same step again and the cover stands still for one frame.
    EXPECT_EQ(s.transition().levelAlpha, 1.0f);
    s.h.frames(1, QUARTER);
    EXPECT_FLOAT_EQ(s.levelCover(), 1.0f - QUARTER / 1.5f);
}

TEST(PanelTransition, AnyAnimationFollowsTheThreeScreenChangesFromTheFollowingFrameStep) {
    FlowStage s;
    s.game().goLobbyToLevel();
    EXPECT_FALSE(s.transition().anyAnimation) << "read at the top of the next frame step";
    s.h.frames(1, QUARTER);
    EXPECT_TRUE(s.transition().anyAnimation);
    // The flag is sampled before a step moves the transitions on, so it trails them by one frame
    // at the end as well as at the start.
    s.h.framesUntil([&] { return !s.transition().lobbyToLevel; }, 100, QUARTER);
    EXPECT_TRUE(s.transition().anyAnimation) << "still the value from the top of the last step";
    s.h.frames(1, QUARTER);
    EXPECT_FALSE(s.transition().anyAnimation);
}

TEST(PanelTransition, AnyAnimationStaysFalseDuringTheGameToGameAndFinishTransitions) {
    for (const bool finish : {false, true}) {
        FlowStage s;
        s.play(1);
        if (finish) {
            s.game().goGameFinish();
        } else {
            s.game().goGameToGame();
        }
        // Both transitions send their last message on frame 7, so twelve frames cover them from
        // start to end.
        for (int frame = 0; frame < 12; ++frame) {
            s.h.frames(1, QUARTER);
            EXPECT_FALSE(s.transition().anyAnimation) << (finish ? "finish" : "game to game") << ", frame " << frame;
        }
        // Shows that the loop really ran past the end of the transition.
        EXPECT_FALSE(s.transition().gameToGame || s.transition().gameFinish);
    }
}

TEST(PanelTransition, ASecondGameToLevelRequestChangesNothing) {
    FlowStage s;
    s.play(1);
    const std::uint64_t firstFrame = s.h.session().nextFrame();
    s.game().goGameToLevel(0.0f);
    s.h.frames(2, QUARTER);
    // A reference, so the second reading below sees live values while the vector keeps copies of
    // the first.
    const screens::PanelTransition& t = s.transition();
    const std::vector<float> before = {t.gameToLevelDelay, t.gameTimeRemaining, t.levelTimeRemaining, t.gameAlpha,
                                       t.levelAlpha, t.gameAnimationDuration, t.levelAnimationDuration};
    // The long delay would show at once in gameToLevelDelay and would put off the swap if the
    // request were taken up.
    s.game().goGameToLevel(5.0f);
    EXPECT_EQ((std::vector<float>{t.gameToLevelDelay, t.gameTimeRemaining, t.levelTimeRemaining, t.gameAlpha,
                                  t.levelAlpha, t.gameAnimationDuration, t.levelAnimationDuration}),
              before);
    // Five frames in all, just enough to reach frame 4, where the swap is due.
    s.h.frames(3, QUARTER);
    EXPECT_EQ(s.firstFrame(board::CLEAR_PLATFORM_MESSAGE), firstFrame + 4) << "the swap comes on time";
}

TEST(PanelTransition, LevelToGameWithoutAnimationSwapsAtOnceAndLeavesTheBoardAlone) {
    FlowStage s;
    s.game().hideLobbyPanel();
    s.game().showLevelPanel();
    // Made opaque first, so that the 0 below proves the call cleared the cover.
    s.transition().gameBlockObject->color.a = 1.0f;
    s.game().goLevelToGameWithoutAnimation();
    EXPECT_TRUE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_FALSE(s.game().navigation.levelObject->activeSelf());
    EXPECT_EQ(s.gameCover(), 0.0f);
    EXPECT_FALSE(s.game().board.platform->activeSelf());
    s.h.frames(1);
    EXPECT_FALSE(s.transition().anyAnimation);
    // The whole trace is empty: this way in sends nothing, neither music nor the unlocking of the
    // player.
    EXPECT_TRUE(s.h.trace().empty());
}

}  // namespace

/*
 * Runs the introduction card shown before a level and checks its state, its alphas and the
 * messages sent after a known number of frames. Tests that pick the intro level start counting
 * once pickIntroLevel returns, so their frame counts can be read off STATES_BY_FRAME: 8
 * quarter-second frames reach WAITING, 12 reach BACKGROUND_FADE_OUT and 16 reach
 * PLAY_BUTTON_FADE_IN. A primary press is handed to the session and checked after a further frame,
 * while clicks and direct calls are checked at once. The later tests put the card under a
 * transition, leave it for level select, or start it again midway.
 */
#include "animation/animation_messages.h"
#include "animation/game_intro_animation.h"

#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "engine/ui.h"
#include "player/player.h"
#include "rules/rules_messages.h"
#include "screens/flow_stage.h"
#include "screens/screens_messages.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

namespace {

using State = animation::GameIntroAnimation::AnimationState;
using test::FlowStage;

// A quarter is exact in binary floating point, so sums of these frames carry no rounding error. A
// one-second counter therefore lands on exactly 0 after four frames, which the frame table depends
// on.
constexpr float QUARTER = 0.25f;
// flow_intro: level 1's introduction is only blanks, level 2 has one, level 3 has no entry.
constexpr std::int32_t INTRO_LEVEL = 2;

// The animation is a component on the same object as the introduction's text image. Neither the
// image nor the component is checked for null, so the stage has to provide both.
animation::GameIntroAnimation& introOf(FlowStage& s) {
    return *s.game().introCard.introductionTextImage->object().getComponent<animation::GameIntroAnimation>();
}

// The intro level picked on the level-select screen: its card starts at once.
animation::GameIntroAnimation& pickIntroLevel(FlowStage& s) {
    // Goes through the screens in the order a player would, lobby to level select to level. No
    // frames are asked for here, so the caller's first frames() call is entry 0 of
    // STATES_BY_FRAME.
    s.game().hideLobbyPanel();
    s.game().showLevelPanel();
    s.game().selectLevel(INTRO_LEVEL);
    return introOf(s);
}

// Applies the press as a script event, without asking for a frame. Callers run one more frame
// before they look at the state.
void pressPrimary(FlowStage& s) {
    app::ScriptEvent press;
    press.kind = app::ScriptEvent::Kind::Press;
    press.position = {5.0f, 5.0f};
    s.h.session().apply(press);
}

// With quarter-second frames every timed state takes four frames, except that the play button's
// counter must go below zero: it lands on exactly 0 in its fourth frame and ends in its fifth.
const std::vector<State> STATES_BY_FRAME = {
    State::BACKGROUND_FADE_IN,  State::BACKGROUND_FADE_IN,  State::BACKGROUND_FADE_IN,  State::FADE_IN,
    State::FADE_IN,             State::FADE_IN,             State::FADE_IN,             State::WAITING,
    State::WAITING,             State::WAITING,             State::WAITING,             State::BACKGROUND_FADE_OUT,
    State::BACKGROUND_FADE_OUT, State::BACKGROUND_FADE_OUT, State::BACKGROUND_FADE_OUT, State::PLAY_BUTTON_FADE_IN,
    State::PLAY_BUTTON_FADE_IN, State::PLAY_BUTTON_FADE_IN, State::PLAY_BUTTON_FADE_IN, State::PLAY_BUTTON_FADE_IN,
    State::FOREGROUND_WAIT,     State::FOREGROUND_WAIT,
};

// The state is noted after each frame, so a state appears in the list from the frame that switches
// to it. The fourth frame ends BACKGROUND_FADE_IN and is already listed as FADE_IN.
TEST(GameIntroAnimation, TheStatesFollowTheirTimersAndTheFadesAreNotClamped) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    EXPECT_TRUE(intro.isAnimating);
    EXPECT_TRUE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_TRUE(intro.gameIntroPanel->activeSelf());
    EXPECT_FALSE(s.game().board.platform->activeSelf()) << "the board waits behind the card";
    EXPECT_EQ(intro.background->alpha, 0.0f);
    std::vector<State> states;
    for (std::size_t frame = 0; frame < STATES_BY_FRAME.size(); ++frame) {
        s.h.frames(1, QUARTER);
        states.push_back(intro.state);
    }
    EXPECT_EQ(states, STATES_BY_FRAME);
    EXPECT_TRUE(s.game().board.platform->activeSelf()) << "shown when the background is in";
    EXPECT_FLOAT_EQ(intro.animationObjects[0]->alpha, 1.0f);
    EXPECT_FLOAT_EQ(intro.background->alpha, 0.0f) << "dimmed one step below the wait alpha";
    // Five frames of 0.25 add up to 1.25, since the button's state lasts a fifth frame and nothing
    // caps its alpha at 1.
    EXPECT_FLOAT_EQ(intro.playGameButton->alpha, 1.25f);
}

TEST(GameIntroAnimation, ItsMessagesComeAtTheStartTheBackgroundsEndAndTheStop) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    // Taken before any frame runs, this is the number of the card's first frame. The music is thus
    // expected in first + 3, the fourth frame, where the background has finished fading in.
    const std::uint64_t first = s.h.session().nextFrame();
    EXPECT_EQ(s.h.traceNames(), test::messageNames({rules::HIDE_GAME_OVER_TEXT_MESSAGE}));
    s.h.frames(static_cast<int>(STATES_BY_FRAME.size()), QUARTER);
    EXPECT_EQ(s.firstFrame(audio::PLAY_RANDOM_MUSIC_MESSAGE), first + 3);
    EXPECT_EQ(s.count(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE), 0) << "the board waits for the player";
    s.h.click("intro.play");
    EXPECT_EQ(intro.state, State::FOREGROUND_FADE_OUT);
    // Marks the end of the trace so far, so that the comparison below sees only what the fade-out
    // and the stop send, in their order.
    const std::size_t beforeStop = s.h.trace().size();
    s.h.frames(4, QUARTER);
    EXPECT_FALSE(intro.isAnimating);
    EXPECT_FALSE(intro.gameIntroPanel->activeSelf());
    EXPECT_EQ(s.h.traceNames(beforeStop), test::messageNames({board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE,
                                                              animation::CHECK_TUTORIAL_MESSAGE}));
    EXPECT_FALSE(s.h.player()->introAnimationWaiting);
}

// Presses after frame 1 and at frame 4 must leave the card in BACKGROUND_FADE_IN and FADE_IN. The
// same press in WAITING jumps straight to FOREGROUND_FADE_OUT, so the button never fades in and
// four frames take its alpha from 0 to -1.
TEST(GameIntroAnimation, PressesAreIgnoredInTheFirstTwoStatesAndEndTheCardFromTheWaitOn) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    s.h.frames(1, QUARTER);
    pressPrimary(s);
    s.h.frames(1, QUARTER);
    EXPECT_EQ(intro.state, State::BACKGROUND_FADE_IN);
    s.h.frames(2, QUARTER);
    s.h.key(app::ScriptKey::Select);
    EXPECT_EQ(intro.state, State::FADE_IN);
    s.h.frames(4, QUARTER);
    ASSERT_EQ(intro.state, State::WAITING);
    pressPrimary(s);
    s.h.frames(1, QUARTER);
    EXPECT_EQ(intro.state, State::FOREGROUND_FADE_OUT) << "the dimming and the play button are skipped";
    s.h.frames(4, QUARTER);
    EXPECT_FALSE(intro.isAnimating);
    EXPECT_FLOAT_EQ(intro.playGameButton->alpha, -1.0f) << "lowered by the whole fade-out from 0";

    s.h.key(app::ScriptKey::Select);
    EXPECT_EQ(intro.state, State::FOREGROUND_FADE_OUT) << "a press after the end changes nothing";
    EXPECT_FALSE(intro.isAnimating);
}

// The play button's own handler, as its click calls it: it acts from the button's fade-in on (its
// first frame there brings it into view), never before.
TEST(GameIntroAnimation, ThePlayButtonTakesAClickFromTheMomentItShows) {
    // A fresh stage for each frame count keeps one click from affecting the next case. After 16
    // frames the button's state has begun but its alpha is still 0, hence `frames > 16` for the
    // alpha, while playGame() already works there.
    for (std::size_t frames = 1; frames <= STATES_BY_FRAME.size(); ++frames) {
        FlowStage s("flow_intro");
        animation::GameIntroAnimation& intro = pickIntroLevel(s);
        s.h.frames(static_cast<int>(frames), QUARTER);
        const State before = intro.state;
        const bool shows = before == State::PLAY_BUTTON_FADE_IN || before == State::FOREGROUND_WAIT;
        EXPECT_EQ(intro.playGameButton->alpha > 0.0f, shows && frames > 16) << "after " << frames << " frames";
        intro.playGame();
        EXPECT_EQ(intro.state, shows ? State::FOREGROUND_FADE_OUT : before) << "after " << frames << " frames";
    }
}

// The alpha is lowered by hand once the fade-out state is reached, so all four of its frames run
// with 0.2. The exact comparison would catch even a small change, and the state must still move on
// in time.
TEST(GameIntroAnimation, ABackgroundAlreadyDimIsLeftAloneWhileTheBackgroundFadesOut) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    s.h.frames(12, QUARTER);
    ASSERT_EQ(intro.state, State::BACKGROUND_FADE_OUT);
    intro.background->alpha = 0.2f;
    s.h.frames(4, QUARTER);
    EXPECT_EQ(intro.state, State::PLAY_BUTTON_FADE_IN);
    EXPECT_EQ(intro.background->alpha, 0.2f);
}

// Level 2 is reached by finishing level 1, because only that path runs the game-to-game transition
// over a starting card. The counter is saved first, so a card that kept its state but still used
// up time would fail.
TEST(GameIntroAnimation, TheCardHoldsStillWhileTheNextLevelComesInUnderTheCover) {
    FlowStage s("flow_intro");
    s.play(1);
    animation::GameIntroAnimation& intro = introOf(s);
    s.h.key(app::ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(screens::SELECT_LAST_LEVEL_MESSAGE));
    ASSERT_TRUE(intro.isAnimating) << "level 2's card starts at full cover";
    ASSERT_TRUE(s.transition().gameToGame);
    const float counter = intro.BACKGROUND_FADE_IN_DURATION_CALC;
    int frozenFrames = 0;
    while (s.transition().gameToGame) {
        s.h.frames(1);
        ++frozenFrames;
        // The flag is read again because the frame just run may have ended the transition, and
        // from then on the card is free to move.
        if (s.transition().gameToGame) {
            EXPECT_EQ(intro.state, State::BACKGROUND_FADE_IN);
            EXPECT_EQ(intro.background->alpha, 0.0f);
            EXPECT_EQ(intro.BACKGROUND_FADE_IN_DURATION_CALC, counter);
        }
    }
    // Makes sure the loop covered a real stretch of transition and did not end after a few frames
    // with little checked.
    EXPECT_GT(frozenFrames, 50);
    EXPECT_TRUE(s.h.player()->introAnimationWaiting) << "the card, not the transition, releases this board";
    s.h.frames(1);
    EXPECT_GT(intro.background->alpha, 0.0f);
}

TEST(GameIntroAnimation, APressStillEndsAFrozenCardFromTheWaitOn) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    s.h.frames(8, QUARTER);
    ASSERT_EQ(intro.state, State::WAITING);
    s.game().goGameToGame();
    s.h.frames(1, QUARTER);
    EXPECT_EQ(intro.state, State::WAITING);
    pressPrimary(s);
    s.h.frames(1, QUARTER);
    EXPECT_EQ(intro.state, State::FOREGROUND_FADE_OUT);
}

// The image is made opaque beforehand, so an alpha of 0 afterwards can only come from selecting
// the level.
TEST(GameIntroAnimation, ALevelWithoutIntroductionClearsTheCardsImageAndStartsNothing) {
    FlowStage s("flow_intro");
    s.game().hideLobbyPanel();
    s.game().showLevelPanel();
    s.game().introCard.introductionTextImage->setAlpha(1.0f);
    s.game().selectLevel(1);
    EXPECT_EQ(s.game().introCard.introductionTextImage->alpha(), 0.0f);
    EXPECT_FALSE(introOf(s).isAnimating);
    EXPECT_FALSE(introOf(s).gameIntroPanel->activeSelf());
}

// Nine frames put the card in WAITING, with the board still locked. Leaving must hide the card
// without sending the unlock message, and the level picked next must get that message later, with
// the card still hidden.
TEST(GameIntroAnimation, ACardLeftForLevelSelectDoesNotComeBackOverALevelWithoutIntroduction) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    s.h.frames(9, QUARTER);
    ASSERT_EQ(intro.state, State::WAITING);
    s.h.click("game.levels");
    ASSERT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(intro.isAnimating) << "the card went with the board it covered";
    EXPECT_FALSE(intro.gameIntroPanel->activeSelf());
    EXPECT_EQ(s.count(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE), 0) << "taking it away releases nothing";
    const std::size_t traceBefore = s.h.trace().size();
    s.game().selectLevel(1);
    EXPECT_FALSE(intro.isAnimating);
    EXPECT_FALSE(intro.gameIntroPanel->activeSelf());
    EXPECT_EQ(intro.background->alpha, 0.0f);
    EXPECT_TRUE(s.h.traceNames(traceBefore).empty()) << "nothing is released or shown by taking the card away";
    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    EXPECT_TRUE(s.game().board.platform->activeSelf());
    EXPECT_FALSE(intro.gameIntroPanel->activeSelf());
}

// Frame 9 is one frame into WAITING, so its counter has already run down a little. The check
// against the full duration therefore shows that startAnimation() refills it.
TEST(GameIntroAnimation, StartingAgainDuringARunBeginsFromTheTopWithEverythingHidden) {
    FlowStage s("flow_intro");
    animation::GameIntroAnimation& intro = pickIntroLevel(s);
    s.h.frames(9, QUARTER);
    ASSERT_EQ(intro.state, State::WAITING);
    intro.startAnimation();
    EXPECT_EQ(intro.state, State::BACKGROUND_FADE_IN);
    EXPECT_EQ(intro.WAITING_DURATION_CALC, intro.WAITING_DURATION);
    EXPECT_EQ(intro.animationObjects[0]->alpha, 0.0f);
    EXPECT_EQ(intro.animationSpriteObjects[0]->color.a, 0.0f);
    EXPECT_EQ(intro.background->alpha, 0.0f);
}

}  // namespace

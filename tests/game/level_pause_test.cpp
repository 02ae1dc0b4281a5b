// Pausing a level, trying again after a loss, and the lobby's quit question, on the undo pack.
#include "board/cube.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/game_script.h"
#include "player/player.h"
#include "scene/ending_scene.h"
#include "scene/screen_flow.h"
#include "screens/panel_transition.h"
#include "support/case_name.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using app::ScriptKey;

// The undo pack: 1 ordinary cubes, 8 a running timer, 9 an edge to fall from, 10 an intro card.
constexpr std::int32_t ORDINARY_LEVEL = 1;
constexpr std::int32_t TIMER_LEVEL = 8;
constexpr std::int32_t EDGE_LEVEL = 9;
constexpr std::int32_t INTRO_LEVEL = 10;
// The timer stands in row 0 at this column; timeLeft reads it there.
constexpr std::int32_t TIMER_COLUMN = 3;

// A level of the undo pack, started and one frame old. The harness is a member with an
// initializer, so it is ready before the constructor's body starts the level on it.
struct Stage {
    explicit Stage(std::int32_t level) {
        h.startLevel(level);
        h.frames(1);
    }
    bool paused() { return h.game().board.paused(); }
    // The page went out of sight: the front end tells the next frame.
    void hidePage() {
        // The rest of the snapshot keeps its defaults, so the lost sight is the one thing this
        // frame is told.
        engine::InputSnapshot input;
        input.sightLost = true;
        h.engine().setInput(input);
        h.engine().frame(test::GameHarness::DT);
    }
    // Asks for activity through the whole hierarchy: an object inside a hidden panel does not
    // count as shown, nor does one that is not in the scene.
    bool shown(const char* name) {
        const engine::SceneObject* object = h.engine().scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    float timeLeft() { return h.cube(0, TIMER_COLUMN)->cubeInfo.timeRemain; }
    test::GameHarness h{test::fixtures("undo")};
};

// Pauses a running timer level, presses keys and lets frames pass, then checks that nothing moved
// and that play picks up where it stopped.
TEST(Pause, HoldsTimersCharactersAndInputUnderTheShadeUntilThePlayerPlaysOn) {
    Stage s(TIMER_LEVEL);
    s.h.frames(30);
    s.h.click(scene::GAME_PAUSE_OBJECT);
    ASSERT_TRUE(s.paused());
    EXPECT_TRUE(s.shown(scene::PAUSE_PANEL_OBJECT));
    EXPECT_TRUE(s.shown(scene::PAUSE_TITLE_OBJECT));
    // The time left when the pause began. It must stay exactly this, not merely close to it,
    // because no frame may take anything off while paused.
    const float held = s.timeLeft();
    s.h.key(ScriptKey::Right);
    s.h.key(ScriptKey::Hint);
    s.h.key(ScriptKey::Undo);
    s.h.frames(600);
    EXPECT_EQ(s.timeLeft(), held) << "the timer waits";
    EXPECT_EQ(s.h.player()->pInfo.y, 0) << "no key walks";
    // The keys must not be stored either: a queued move would walk the character as soon as play
    // goes on.
    EXPECT_TRUE(s.h.player()->moveQueue.empty());
    EXPECT_EQ(s.h.game().rules.outcome, rules::PlayOutcome::Playing);
    s.h.click(scene::PAUSE_RESUME_OBJECT);
    EXPECT_FALSE(s.paused());
    EXPECT_FALSE(s.shown(scene::PAUSE_PANEL_OBJECT));
    s.h.frames(30);
    // The comparison is with the time held during the pause, so it shows the countdown going on
    // from there.
    EXPECT_LT(s.timeLeft(), held) << "the timer runs on";
    s.h.key(ScriptKey::Right);
    // y is the column: Right takes the character from 0 to 1. The walk lasts several frames, hence
    // the wait with a limit.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.player()->pInfo.y == 1; }, 120)) << "the arrows walk again";
}

// Every way into a pause and out of it while a level plays.
struct PauseWay {
    const char* name;
    std::function<void(Stage&)> pause;
    std::function<void(Stage&)> resume;
};

// Lets GoogleTest print the row's name in its messages instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PauseWay& way) { return out << way.name; }

class PauseWays : public ::testing::TestWithParam<PauseWay> {};

// Runs one way in and one way out, with a frame after each so that what was asked for can take
// effect before it is checked.
TEST_P(PauseWays, PauseAndPlayOn) {
    Stage s(ORDINARY_LEVEL);
    GetParam().pause(s);
    s.h.frames(1);
    ASSERT_TRUE(s.paused());
    GetParam().resume(s);
    s.h.frames(1);
    EXPECT_FALSE(s.paused());
    // Tells playing on from leaving. Escape also leads back to the level list, so while paused it
    // must end the pause and go no further.
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.gamePanel)) << "the level still plays";
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseWays,
    ::testing::Values(
        PauseWay{"the control and resume", [](Stage& s) { s.h.click(scene::GAME_PAUSE_OBJECT); },
                 [](Stage& s) { s.h.click(scene::PAUSE_RESUME_OBJECT); }},
        PauseWay{"P twice", [](Stage& s) { s.h.key(ScriptKey::Pause); }, [](Stage& s) { s.h.key(ScriptKey::Pause); }},
        PauseWay{"Start twice", [](Stage& s) { EXPECT_TRUE(s.h.game().togglePause()); },
                 [](Stage& s) { EXPECT_TRUE(s.h.game().togglePause()); }},
        PauseWay{"a hidden page then Escape",
                 [](Stage& s) { s.hidePage(); },
                 [](Stage& s) { s.h.game().goBackOneScreen(); }},
        PauseWay{"P then Enter on the ringed resume", [](Stage& s) { s.h.key(ScriptKey::Pause); },
                 [](Stage& s) { s.h.key(ScriptKey::Select); }}),
    [](const auto& row) { return test::caseName(row.param.name); });

// A restart chosen from the pause panel has to do two things: end the pause and put the level back
// to its start.
TEST(Pause, ItsRestartStartsTheLevelAgainWithoutThePause) {
    Stage s(ORDINARY_LEVEL);
    s.h.key(ScriptKey::Right);
    // Waits until the step is counted and the character stands still, so the restart has a
    // finished step to throw away.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.game().history.stepsTaken() == 1 && !s.h.player()->walking; }, 120));
    s.h.key(ScriptKey::Pause);
    ASSERT_TRUE(s.paused());
    s.h.click(scene::PAUSE_RESTART_OBJECT);
    s.h.frames(2);
    EXPECT_FALSE(s.paused());
    EXPECT_FALSE(s.shown(scene::PAUSE_PANEL_OBJECT));
    EXPECT_EQ(s.h.game().history.stepsTaken(), 0);
    EXPECT_EQ(s.h.player()->pInfo.y, 0);
}

// Where no level plays, a pause does not begin, and a gamepad's Start is left to the sound panel.
struct Refusal {
    const char* name;
    std::int32_t level;
    // Brings a freshly started level into the state where pausing must be refused.
    std::function<void(Stage&)> reach;
};

std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

class PauseRefusals : public ::testing::TestWithParam<Refusal> {};

// Tries the direct call, the key and the hidden page in the same state. None of them may pause the
// game or bring up the panel.
TEST_P(PauseRefusals, NoPause) {
    Stage s(GetParam().level);
    GetParam().reach(s);
    EXPECT_FALSE(s.h.game().canPause());
    // The false result tells the caller that the press was not used.
    EXPECT_FALSE(s.h.game().togglePause());
    s.h.key(ScriptKey::Pause);
    s.hidePage();
    EXPECT_FALSE(s.paused());
    EXPECT_FALSE(s.shown(scene::PAUSE_PANEL_OBJECT));
}

INSTANTIATE_TEST_SUITE_P(
    Pause, PauseRefusals,
    ::testing::Values(
        Refusal{"over the intro card", INTRO_LEVEL, [](Stage& s) { ASSERT_TRUE(s.h.player()->introAnimationWaiting); }},
        Refusal{"during the way back to the list", ORDINARY_LEVEL,
                [](Stage& s) {
                    // One frame after the click the way back has begun but the list has not yet
                    // taken over.
                    s.h.click(scene::GAME_LEVELS_OBJECT);
                    s.h.frames(1);
                }},
        Refusal{"on the level list", ORDINARY_LEVEL,
                [](Stage& s) {
                    s.h.game().goBackOneScreen();
                    s.h.frames(1);
                }},
        Refusal{"after the level is lost", EDGE_LEVEL,
                [](Stage& s) {
                    // Up walks off the edge. The outcome turns to Lost some frames later, so the
                    // case waits for it before the pause is tried.
                    s.h.key(ScriptKey::Up);
                    ASSERT_TRUE(s.h.framesUntil(
                        [&] { return s.h.game().rules.outcome == rules::PlayOutcome::Lost; }, 300));
                }}),
    [](const auto& row) { return test::caseName(row.param.name); });

// The loss's control, and Enter, start the level again at once; left alone, the list comes back.
struct TryAgainWay {
    const char* name;
    std::function<void(Stage&)> press;
};

std::ostream& operator<<(std::ostream& out, const TryAgainWay& way) { return out << way.name; }

class TryAgain : public ::testing::TestWithParam<TryAgainWay> {};

// Presses while the board is already fading towards the list, so trying again must call off that
// transition as well as the loss.
TEST_P(TryAgain, StartsTheLostLevelAgainAtOnce) {
    Stage s(EDGE_LEVEL);
    screens::PanelTransition& transition = *s.h.game().navigation.panelTransition;
    EXPECT_FALSE(s.shown(scene::GAME_TRY_AGAIN_OBJECT));
    s.h.key(ScriptKey::Up);
    // Waits for a fade that can be seen, past 0.2, and not just for its first frame.
    ASSERT_TRUE(s.h.framesUntil([&] { return transition.gameToLevel && transition.gameAlpha > 0.2f; }, 600));
    ASSERT_TRUE(s.shown(scene::GAME_TRY_AGAIN_OBJECT));
    GetParam().press(s);
    s.h.frames(1);
    EXPECT_EQ(s.h.game().rules.outcome, rules::PlayOutcome::Playing);
    EXPECT_FALSE(transition.gameToLevel);
    // Exactly zero after one frame: the cover is removed at once, not faded out.
    EXPECT_EQ(transition.gameBlockObject->color.a, 0.0f) << "the board shows at once";
    EXPECT_FALSE(s.shown(scene::GAME_TRY_AGAIN_OBJECT));
    // This level starts the character in column 1, not 0.
    EXPECT_EQ(s.h.player()->pInfo.y, 1) << "back on its start";
    // A long wait, so that a way back to the list that was still pending would have time to close
    // the game panel.
    s.h.frames(600);
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.gamePanel)) << "the level plays on";
    s.h.key(ScriptKey::Left);
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.player()->pInfo.y == 0; }, 120)) << "the arrows walk";
}

INSTANTIATE_TEST_SUITE_P(Loss, TryAgain,
                         ::testing::Values(TryAgainWay{"the control", [](Stage& s) { s.h.click(scene::GAME_TRY_AGAIN_OBJECT); }},
                                           TryAgainWay{"Enter", [](Stage& s) { s.h.key(ScriptKey::Select); }}),
                         [](const auto& row) { return test::caseName(row.param.name); });

// With no press the lost level gives way to the list, and a late call to try again must not bring
// it back.
TEST(Loss, LeftAloneGoesBackToTheListAsBefore) {
    Stage s(EDGE_LEVEL);
    s.h.key(ScriptKey::Up);
    ASSERT_TRUE(s.h.framesUntil([&] { return !engine::isActive(s.h.game().navigation.gamePanel); }, 900));
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.levelObject));
    EXPECT_FALSE(s.shown(scene::GAME_TRY_AGAIN_OBJECT));
    // Called directly, since the control is no longer shown by now.
    s.h.game().tryAgain();
    s.h.frames(60);
    EXPECT_FALSE(engine::isActive(s.h.game().navigation.gamePanel)) << "too late: the list stays";
}

// Opens the quit question three times and declines it by its control, by a second Escape and by
// Enter.
TEST(Quit, EscapeOnTheLobbyAsksAndNoKeepsTheGame) {
    test::GameHarness h;
    // The question depends on this setting; without it Escape on the lobby asks nothing.
    h.engine().setQuitOffered(true);
    h.frames(1);
    h.game().goBackOneScreen();
    h.frames(1);
    // The pointer is used to the end of the test, which works because the panel is hidden and
    // shown again, not destroyed and rebuilt.
    const engine::SceneObject* panel = h.engine().scene().find(scene::QUIT_PANEL_OBJECT);
    ASSERT_TRUE(panel != nullptr && panel->activeInHierarchy());
    EXPECT_EQ(h.engine().scene().find(scene::QUIT_QUESTION_OBJECT)->getComponent<engine::UiText>()->text, "Quit Stepfall?");
    h.click(scene::QUIT_NO_OBJECT);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(h.engine().quitRequested());
    // Two calls in a row: the first opens the question, the second closes it.
    h.game().goBackOneScreen();
    h.game().goBackOneScreen();
    EXPECT_FALSE(panel->activeInHierarchy()) << "a second Escape takes the question back";
    h.game().goBackOneScreen();
    // Select presses the control that has the ring. That must be "no", so that Enter pressed by
    // habit does not end the game.
    h.key(ScriptKey::Select);
    EXPECT_FALSE(h.engine().quitRequested()) << "the ring starts on no";
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST(Quit, YesEndsTheRun) {
    test::GameHarness h;
    h.engine().setQuitOffered(true);
    h.frames(1);
    h.game().goBackOneScreen();
    h.frames(1);
    h.click(scene::QUIT_YES_OBJECT);
    // The request is just a flag on the engine here, so the test itself runs on after it.
    EXPECT_TRUE(h.engine().quitRequested());
}

// With the credits card open, going back must not raise the quit question on top of it.
TEST(Quit, NotAskedOverTheCreditsCard) {
    test::GameHarness h;
    h.engine().setQuitOffered(true);
    h.frames(1);
    h.click(scene::LOBBY_CREDITS_OBJECT);
    h.frames(30);
    h.game().goBackOneScreen();
    h.frames(1);
    EXPECT_FALSE(h.engine().scene().find(scene::QUIT_PANEL_OBJECT)->activeInHierarchy());
}

// The browser's page cannot close itself: no question, and Escape on the lobby does nothing.
TEST(Quit, NeverAskedWhereThePlatformOffersNoQuit) {
    test::GameHarness h;
    h.frames(1);
    h.game().goBackOneScreen();
    h.frames(1);
    EXPECT_FALSE(h.engine().scene().find(scene::QUIT_PANEL_OBJECT)->activeInHierarchy());
    // Calling quitGame directly must be refused too, so the rule does not depend on the panel
    // staying hidden.
    h.game().quitGame();
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_TRUE(engine::isActive(h.game().navigation.lobbyObject));
}

}  // namespace

// The ways back that switch screens at once (the level-list control, Escape, the level list's back
// control): the screen they show stands uncovered, and none of them cuts into a running transition.
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "player/player.h"
#include "screens/flow_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using app::ScriptKey;
using test::FlowStage;

enum class Screen { Lobby, Levels, Game };

// What the player sees: that screen alone, its cover clear.
void expectShownUncovered(FlowStage& s, Screen screen) {
    EXPECT_EQ(s.game().navigation.lobbyObject->activeSelf(), screen == Screen::Lobby);
    EXPECT_EQ(s.game().navigation.levelObject->activeSelf(), screen == Screen::Levels);
    EXPECT_EQ(s.game().navigation.gamePanel->activeSelf(), screen == Screen::Game);
    const float cover = screen == Screen::Lobby ? s.lobbyCover() : screen == Screen::Levels ? s.levelCover() : s.gameCover();
    // A fade is not clamped: it may end a little below 0.
    EXPECT_LE(cover, 0.0f);
}

// From the level list into a level without an intro, until the board is released.
void enterLevelWithoutIntro(FlowStage& s) {
    s.enterLevelSelect();
    s.h.click("1");
    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    s.h.frames(5);
}

// As reported: the game's own levels, progress at 5, level 2 (no intro card) picked, then its
// level-list control.
TEST(GoingBack, TheLevelListControlAfterALevelWithoutIntroShowsTheListUncovered) {
    test::TempDir data;
    test::storeProgress(data.path(), 5, nullptr);
    FlowStage s(nullptr, data.path());
    s.h.frames(10);
    s.h.click("lobby.play");
    s.h.frames(175 - 11);
    s.h.click("2");
    s.h.frames(400 - 176);
    ASSERT_TRUE(s.game().navigation.gamePanel->activeSelf());
    ASSERT_FALSE(s.transition().anyTransitionPlaying());
    EXPECT_GT(s.levelCover(), 0.9f) << "the way into the level left the list's cover up";
    s.h.click("game.levels");
    s.h.frames(700 - 401);
    expectShownUncovered(s, Screen::Levels);
    s.h.click("3");
    EXPECT_TRUE(s.transition().levelToGame) << "the list takes taps it shows";
}

TEST(GoingBack, EscapeInALevelShowsTheListUncoveredAndOnTheListTheLobbyUncovered) {
    FlowStage s;
    enterLevelWithoutIntro(s);
    s.game().goBackOneScreen();
    expectShownUncovered(s, Screen::Levels);
    EXPECT_FALSE(s.game().board.platformCubes.has_value());
    ASSERT_GT(s.lobbyCover(), 0.9f) << "the way to the list left the lobby's cover up";
    s.game().goBackOneScreen();
    expectShownUncovered(s, Screen::Lobby);
}

TEST(GoingBack, TheListsBackControlLeadsToTheLobbyWhereTheCreditsAndTheListAreReachedAgain) {
    FlowStage s;
    s.enterLevelSelect();
    s.h.click("levels.back");
    expectShownUncovered(s, Screen::Lobby);
    s.h.click("lobby.credits");
    EXPECT_TRUE(s.h.engine().scene().find("credits")->activeSelf());

    FlowStage again;
    again.enterLevelSelect();
    again.h.click("levels.back");
    again.enterLevelSelect();
    expectShownUncovered(again, Screen::Levels);
    again.h.click("1");
    EXPECT_TRUE(again.transition().levelToGame);
}

struct TransitionCase {
    const char* name;
    // Leads up to the transition and starts it.
    std::function<void(FlowStage&)> start;
    // Where it ends when nothing cuts in.
    Screen end;
    bool boardBuilt;
};

void PrintTo(const TransitionCase& row, std::ostream* out) { *out << row.name; }

class BackDuringATransition : public ::testing::TestWithParam<TransitionCase> {};

// Escape and the back control pressed on every frame of a transition change nothing: it ends
// where it would have, on one screen, uncovered.
TEST_P(BackDuringATransition, IsIgnoredUntilItHasEnded) {
    FlowStage s;
    GetParam().start(s);
    ASSERT_TRUE(s.transition().anyTransitionPlaying());
    int frames = 0;
    while (s.transition().anyTransitionPlaying() && frames < 600) {
        s.game().goBackOneScreen();
        if (s.game().navigation.levelObject->activeInHierarchy()) {
            s.h.click("levels.back");
        } else {
            s.h.frames(1);
        }
        ++frames;
    }
    ASSERT_FALSE(s.transition().anyTransitionPlaying());
    expectShownUncovered(s, GetParam().end);
    EXPECT_EQ(s.game().board.platformCubes.has_value(), GetParam().boardBuilt);
    if (GetParam().boardBuilt) {
        s.h.frames(1);
        ASSERT_NE(s.h.player(), nullptr);
        EXPECT_FALSE(s.h.player()->introAnimationWaiting);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, BackDuringATransition,
    ::testing::Values(TransitionCase{"lobbyToLevel", [](FlowStage& s) { s.h.click("lobby.play"); }, Screen::Levels, false},
                      TransitionCase{"levelToGame",
                                     [](FlowStage& s) {
                                         s.enterLevelSelect();
                                         s.h.click("1");
                                     },
                                     Screen::Game, true},
                      TransitionCase{"gameToGame",
                                     [](FlowStage& s) {
                                         s.play(1);
                                         s.h.key(ScriptKey::Right);
                                         s.runUntilSent(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE);
                                         s.h.frames(10);
                                     },
                                     Screen::Game, true}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

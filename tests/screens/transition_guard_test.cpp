/*
 * Presses the game screen's restart and level select controls in the middle of transitions and
 * checks that they do nothing, then that level select still follows or that they work again. Each
 * test plays to a chosen message to land inside the transition. A rebuilt board is recognised by a
 * different player object, a removed one by the empty platformCubes.
 */
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "data/run_state.h"
#include "player/player.h"
#include "player/player_messages.h"
#include "screens/flow_stage.h"
#include "screens/screens_messages.h"

#include <gtest/gtest.h>

namespace {

using app::ScriptKey;
using test::FlowStage;

TEST(GameControls, RestartIsIgnoredWhileTheNextLevelComesInAndWorksOnceItHas) {
    FlowStage s;
    s.play(1);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent(audio::PLAY_BOLUM_GECME_SOUND_MESSAGE));
    s.h.frames(10);
    ASSERT_TRUE(s.transition().gameToGame);
    // Kept only to compare addresses: the same pointer afterwards means that the restart built
    // nothing.
    player::Player* wonLevelCharacter = s.h.player();
    s.h.click("game.restart");
    EXPECT_EQ(s.h.player(), wonLevelCharacter) << "the won board was not built again";
    ASSERT_TRUE(s.runUntilSent(screens::UNLOCK_PLAYER_FOR_NO_INTRO_ANIMATION_MESSAGE));
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);

    // Taken afresh, because moving on to level 2 has replaced the character of level 1.
    player::Player* before = s.h.player();
    s.h.click("game.restart");
    s.h.frames(1);
    EXPECT_NE(s.h.player(), before) << "level 2 was built anew";
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);
}

TEST(GameControls, LeavingForLevelSelectWaitsForTheGameScreenToFadeIn) {
    FlowStage s;
    s.enterLevelSelect();
    s.h.click("1");
    // Sent at the swap, so the game screen is already up while its cover is still fading; the
    // unlock message below marks the end of that fade.
    ASSERT_TRUE(s.runUntilSent(audio::PLAY_RANDOM_MUSIC_MESSAGE));
    ASSERT_TRUE(s.game().navigation.gamePanel->activeSelf());
    s.h.click("game.levels");
    EXPECT_TRUE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_FALSE(s.game().navigation.levelObject->activeSelf());
    EXPECT_TRUE(s.game().board.platformCubes.has_value());

    ASSERT_TRUE(s.runUntilSent(board::UNLOCK_PLAYER_FOR_INTRO_ANIMATION_MESSAGE));
    s.h.click("game.levels");
    // No frames are run after the click: once accepted, this control swaps the screens and clears
    // the board without a fade.
    EXPECT_FALSE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(s.game().board.platformCubes.has_value());
}

TEST(GameControls, AreIgnoredWhileTheWayBackAfterALossWaits) {
    FlowStage s;
    s.play(5);
    s.h.key(ScriptKey::Right);
    // The step to the right loses level 5, and the way back has been requested but the game screen
    // is still showing.
    ASSERT_TRUE(s.runUntilSent(player::CHECK_GAME_STATUS_MESSAGE));
    ASSERT_TRUE(s.transition().gameToLevel);
    s.h.click("game.restart");
    EXPECT_TRUE(s.game().rules.isGameOver) << "the lost level was not restarted under the waiting transition";
    // The ignored press must not have stopped the transition either, so it is followed to its end.
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().gameToLevel; }));
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(s.game().navigation.gamePanel->activeSelf());
}

}  // namespace

#include "data/run_state.h"
#include "player/player.h"
#include "screens/flow_stage.h"

#include <gtest/gtest.h>

namespace {

using app::ScriptKey;
using test::FlowStage;

TEST(GameControls, RestartIsIgnoredWhileTheNextLevelComesInAndWorksOnceItHas) {
    FlowStage s;
    s.play(1);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent("playBolumGecmeSound"));
    s.h.frames(10);
    ASSERT_TRUE(s.transition().gameToGame);
    player::Player* wonLevelCharacter = s.h.player();
    s.h.click("game.restart");
    EXPECT_EQ(s.h.player(), wonLevelCharacter) << "the won board was not built again";
    ASSERT_TRUE(s.runUntilSent("unlockPlayerForNoIntroAnimation"));
    EXPECT_EQ(data::runState(s.h.engine()).selectedLevel, 2);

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
    ASSERT_TRUE(s.runUntilSent("playRandomMusic"));
    ASSERT_TRUE(s.game().navigation.gamePanel->activeSelf());
    s.h.click("game.levels");
    EXPECT_TRUE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_FALSE(s.game().navigation.levelObject->activeSelf());
    EXPECT_TRUE(s.game().board.platformCubes.has_value());

    ASSERT_TRUE(s.runUntilSent("unlockPlayerForIntroAnimation"));
    s.h.click("game.levels");
    EXPECT_FALSE(s.game().navigation.gamePanel->activeSelf());
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(s.game().board.platformCubes.has_value());
}

TEST(GameControls, AreIgnoredWhileTheWayBackAfterALossWaits) {
    FlowStage s;
    s.play(5);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.runUntilSent("checkGameStatus"));
    ASSERT_TRUE(s.transition().gameToLevel);
    s.h.click("game.restart");
    EXPECT_TRUE(s.game().rules.isGameOver) << "the lost level was not restarted under the waiting transition";
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().gameToLevel; }));
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    EXPECT_FALSE(s.game().navigation.gamePanel->activeSelf());
}

}  // namespace

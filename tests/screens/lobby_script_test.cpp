/*
 * Clicks the lobby's controls on a running game and checks what they send and open. A play press
 * sends the transition request and then the click sound, and the transition swaps lobby for level
 * select once its cover has risen. The store control builds a link from the script's appId, keeps
 * it in url and opens it, which the tests read from the log.
 */
#include "audio/audio_messages.h"
#include "screens/lobby_script.h"

#include "screens/flow_stage.h"
#include "screens/screens_messages.h"
#include "support/message_names.h"

#include <gtest/gtest.h>

namespace {

using test::FlowStage;

// Dereferenced without a check, so the script must sit on the lobby object itself.
screens::LobbyScript& lobbyScript(FlowStage& s) {
    return *s.game().navigation.lobbyObject->getComponent<screens::LobbyScript>();
}

TEST(Lobby, PlaySendsTheWayToLevelSelectThenTheClick) {
    FlowStage s;
    s.h.click("lobby.play");
    // Compares the whole trace, so order counts and start-up must have sent nothing.
    EXPECT_EQ(s.h.traceNames(),
              test::messageNames({screens::GO_LOBBY_TO_LEVEL_MESSAGE, audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE}));
    EXPECT_TRUE(s.transition().lobbyToLevel);
    EXPECT_EQ(lobbyScript(s).panelTransition.get(), &s.transition());
}

TEST(Lobby, ASecondPlayPressStartsTheFadeOverAndTheScreensStillChangeOnce) {
    FlowStage s;
    s.h.click("lobby.play");
    // About half of the one-second rise, enough to tell a restarted cover from one that carried
    // on.
    s.h.frames(30);
    EXPECT_GT(s.lobbyCover(), 0.4f);
    s.h.click("lobby.play");
    EXPECT_LT(s.lobbyCover(), 0.1f) << "the lobby cover starts again from transparent";
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.transition().lobbyToLevel; }));
    EXPECT_EQ(s.count(screens::GO_LOBBY_TO_LEVEL_MESSAGE), 2);
    EXPECT_EQ(s.count(audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE), 2);
    // Both presses are sent, but the restarted rise reaches its end once, so the swap's messages
    // go out once.
    EXPECT_EQ(s.count(screens::LEVEL_SCROLL_RIGHT_MESSAGE), 1);
    EXPECT_EQ(s.count(audio::AUDIO_BUTTON_ACTIVATE_MESSAGE), 1);
    EXPECT_FALSE(s.game().navigation.lobbyObject->activeSelf());
    EXPECT_TRUE(s.game().navigation.levelObject->activeSelf());
    // Not an equality, because covers aren't clamped and may end a little below 0.
    EXPECT_LE(s.levelCover(), 0.0f);
}

struct StoreCase {
    const char* name;
    // Nothing: the scene's own identifier.
    std::optional<std::string> appId;
    std::string link;
};

class StoreLink : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreLink, TheStoreControlOpensTheGamesPage) {
    FlowStage s;
    // Without a value the scene's identifier stays in place. The FilledInOnce case holds a {0} of
    // its own, which must come through unchanged.
    if (GetParam().appId) {
        lobbyScript(s).appId = *GetParam().appId;
    }
    s.h.click("lobby.store");
    EXPECT_EQ(lobbyScript(s).url, GetParam().link);
    EXPECT_TRUE(s.h.logContains("open link: " + GetParam().link));
}

INSTANTIATE_TEST_SUITE_P(
    AppIds, StoreLink,
    ::testing::Values(StoreCase{"TheScenesOwn", std::nullopt, "market://details?id=org.stepfall.game"},
                      StoreCase{"Empty", "", "market://details?id="},
                      StoreCase{"FilledInOnce", "a{0}b", "market://details?id=a{0}b"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

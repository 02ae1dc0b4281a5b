// What the browser tests read of the game: the screen, the level, the characters' cells and the
// cubes that sank, as the game's own state has them.
#include "app/page_status.h"

#include "player/player.h"
#include "screens/flow_stage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json statusOf(app::PageStatus& status, test::FlowStage& s) {
    return nlohmann::json::parse(status.read(s.game()));
}

TEST(PageStatus, FollowsTheScreensTheLevelTheCharacterAndTheSunkCubes) {
    test::FlowStage s;
    app::PageStatus status;
    s.h.frames(2);
    nlohmann::json now = statusOf(status, s);
    EXPECT_EQ(now["screen"], "lobby");
    EXPECT_TRUE(now["players"].empty());
    EXPECT_FALSE(now["playersReady"]);
    ASSERT_TRUE(now["buttons"].contains("lobby.play")) << now["buttons"].dump();
    for (const double fraction : now["buttons"]["lobby.play"]) {
        EXPECT_GT(fraction, 0.0) << "the play control lies inside the canvas";
        EXPECT_LT(fraction, 1.0) << "the play control lies inside the canvas";
    }
    EXPECT_FALSE(now["buttons"].contains("levels.back")) << "the level list's controls are hidden";
    s.enterLevelSelect();
    EXPECT_EQ(statusOf(status, s)["screen"], "levels");

    s.play(1);
    s.h.frames(240);
    now = statusOf(status, s);
    EXPECT_EQ(now["screen"], "game");
    EXPECT_EQ(now["level"], 1);
    ASSERT_EQ(now["players"].size(), 1u);
    const player::Player* character = s.h.player();
    ASSERT_NE(character, nullptr);
    const std::int64_t standing = now["cubes"];
    EXPECT_GT(standing, 1);
    EXPECT_EQ(now["sunkCubes"], 0);
    EXPECT_TRUE(now["playersReady"]);

    const nlohmann::json before = now["players"][0];
    s.h.key(app::ScriptKey::Right);
    s.h.frames(1);
    EXPECT_FALSE(statusOf(status, s)["playersReady"]) << "a walking character takes no new step";
    ASSERT_TRUE(s.h.framesUntil([&] { return statusOf(status, s)["cubes"] != standing; }, 600));
    now = statusOf(status, s);
    ASSERT_EQ(now["level"], 1) << "still the level played, its win not yet over";
    EXPECT_NE(now["players"][0], before) << "the character stands on another cell";
    EXPECT_EQ(now["cubes"], standing - 1) << "the cube it left sank";
    EXPECT_EQ(now["sunkCubes"], 1);
}

// The page asks seldom; what happened between two reads still counts. Read once in the lobby and
// once after the walk, with only the frames followed in between, the cube left behind is sunk.
TEST(PageStatus, CountsCubesThatSankBetweenTwoReads) {
    test::FlowStage s;
    app::PageStatus status;
    s.h.frames(2);
    EXPECT_EQ(statusOf(status, s)["screen"], "lobby");
    s.enterLevelSelect();
    s.play(1);
    std::int64_t standing = 0;
    ASSERT_TRUE(s.h.framesUntil([&] {
        standing = static_cast<std::int64_t>(status.track(s.game()));
        const player::Player* character = s.h.player();
        return character != nullptr && !character->introAnimationWaiting && !character->locked;
    }, 600));
    s.h.key(app::ScriptKey::Right);
    ASSERT_TRUE(s.h.framesUntil([&] { return static_cast<std::int64_t>(status.track(s.game())) != standing; }, 600));
    const nlohmann::json now = statusOf(status, s);
    EXPECT_EQ(now["level"], 1);
    EXPECT_EQ(now["cubes"], standing - 1);
    EXPECT_EQ(now["sunkCubes"], 1) << "the cube that sank before this read";
}

}  // namespace

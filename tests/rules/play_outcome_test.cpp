// The typed outcome of the level in play: decided in the frame the game shows the win or the loss,
// kept by a loss against a later win, and back to playing on a new attempt.
#include "audio/audio_messages.h"
#include "player/player_messages.h"
#include "rules/play_outcome.h"
#include "screens/flow_stage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using app::ScriptKey;
using rules::PlayOutcome;
using test::FlowStage;

// The flow pack: 1 a one-step win, 2 a finish reached with two cubes left, 3 a step off the board,
// 6 the last level.
constexpr std::int32_t WIN_LEVEL = 1;
constexpr std::int32_t CRUSH_LEVEL = 2;
constexpr std::int32_t FALL_LEVEL = 3;
constexpr std::int32_t LAST_LEVEL = 6;

// The frame in which the outcome left Playing, or nothing within `limit` frames.
std::optional<std::uint64_t> decidedFrame(FlowStage& s, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        const std::uint64_t frame = s.h.engine().frameNumber();
        s.h.frames(1);
        if (s.game().rules.outcome != PlayOutcome::Playing) {
            return frame;
        }
    }
    return std::nullopt;
}

struct Ending {
    const char* name;
    std::int32_t level;
    ScriptKey step;
    PlayOutcome outcome;
    // The message the game shows it with, sent in the same frame; "" for the crush, which the
    // rules start without one (they mark the game over instead).
    std::string_view shownBy;
};

void PrintTo(const Ending& row, std::ostream* out) { *out << row.name; }

class PlayOutcomeTest : public ::testing::TestWithParam<Ending> {};

TEST_P(PlayOutcomeTest, IsDecidedInTheFrameTheGameShowsIt) {
    const Ending& row = GetParam();
    FlowStage s;
    s.play(row.level);
    EXPECT_EQ(s.game().rules.outcome, PlayOutcome::Playing);
    s.h.key(row.step);
    const std::optional<std::uint64_t> decided = decidedFrame(s);
    ASSERT_TRUE(decided.has_value());
    EXPECT_EQ(s.game().rules.outcome, row.outcome);
    if (row.shownBy.empty()) {
        EXPECT_TRUE(s.game().rules.isGameOver);
    } else {
        EXPECT_EQ(s.firstFrame(row.shownBy), decided);
    }
    // A loss stays decided while it is shown; a win moves on to the next level, a new board.
    s.h.frames(120);
    const PlayOutcome later = row.outcome == PlayOutcome::Won ? PlayOutcome::Playing : row.outcome;
    EXPECT_EQ(s.game().rules.outcome, later);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlayOutcomeTest,
    ::testing::Values(Ending{"Win", WIN_LEVEL, ScriptKey::Right, PlayOutcome::Won, audio::PLAY_BOLUM_GECME_SOUND_MESSAGE},
                      Ending{"Fall", FALL_LEVEL, ScriptKey::Left, PlayOutcome::Lost, player::SHOW_GAME_OVER_TEXT_MESSAGE},
                      Ending{"Crush", CRUSH_LEVEL, ScriptKey::Right, PlayOutcome::Lost, ""}),
    [](const ::testing::TestParamInfo<Ending>& row) { return std::string(row.param.name); });

TEST(PlayOutcome, TheLastLevelsWinIsAWinThoughNoSoundSaysSo) {
    test::TempDir data;
    test::storeProgress(data.path(), LAST_LEVEL - 1);
    FlowStage s("flow", data.path());
    s.play(LAST_LEVEL);
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(decidedFrame(s).has_value());
    EXPECT_EQ(s.game().rules.outcome, PlayOutcome::Won);
    EXPECT_TRUE(s.h.logContains("oyun bitti"));
}

TEST(PlayOutcome, ALossIsNotUndoneByAWinAfterIt) {
    FlowStage s;
    s.play(FALL_LEVEL);
    s.h.key(ScriptKey::Left);
    ASSERT_TRUE(decidedFrame(s).has_value());
    s.game().rules.nextLevel();
    EXPECT_EQ(s.game().rules.outcome, PlayOutcome::Lost);
}

TEST(PlayOutcome, ARestartPlaysAgain) {
    FlowStage s;
    s.play(FALL_LEVEL);
    s.h.key(ScriptKey::Left);
    ASSERT_TRUE(decidedFrame(s).has_value());
    s.h.frames(30);
    s.h.click("game.restart");
    EXPECT_EQ(s.game().rules.outcome, PlayOutcome::Playing);
}

}  // namespace

/*
 * Checks the record of each level's best and fewest possible step counts, which sits on top of the
 * prefs store. A star needs both entries, and they must be equal. Entries that cannot be true,
 * such as a count below 1 or a best under the fewest possible, are treated as absent and logged.
 * The first tests keep the store without a folder; the last one uses a real file to show that
 * damage to one entry leaves its neighbours intact.
 */
#include "data/best_steps.h"

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/case_name.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// An empty value means the key is never written, which is silent. A stored 0 is a different case:
// it is damage and is logged.
struct Stored {
    std::optional<std::int32_t> best;
    std::optional<std::int32_t> fewest;
};

struct StarCase {
    const char* about;
    Stored stored;
    bool starred;
    // A damaged entry's line in the log, "" for none.
    const char* logged;
};

// In the last row both numbers are plausible alone, but 4 steps cannot beat a fewest of 5, so the
// best is the entry that is dropped.
const std::vector<StarCase> STAR_CASES = {
    {"won in the fewest steps", {5, 5}, true, ""},
    {"won in more steps", {7, 5}, false, ""},
    {"never won", {std::nullopt, 5}, false, ""},
    {"won before the fewest was known", {5, std::nullopt}, false, ""},
    {"a best of zero steps", {0, 5}, false, "prefs: \"level.3.best.steps\" holds 0, not a count of steps; the entry is ignored"},
    {"a negative fewest", {5, -2}, false,
     "prefs: \"level.3.fewest.steps\" holds -2, not a count of steps; the entry is ignored"},
    {"a best below the fewest possible", {4, 5}, false,
     "prefs: \"level.3.best.steps\" holds 4, fewer than the fewest possible (5); the entry is ignored"},
};

class LevelStar : public ::testing::TestWithParam<StarCase> {};

TEST_P(LevelStar, ShowsOnlyForAWinInTheFewestStepsAndADamagedEntryIsLoggedOnce) {
    const StarCase& row = GetParam();
    engine::Log log;
    std::vector<std::string> lines;
    log.addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::PrefsStore store(std::nullopt, log);
    // Written straight to the store, because the point is to plant values that the record itself
    // might refuse.
    if (row.stored.best) {
        store.setInt(data::BestSteps::bestKey(3), *row.stored.best);
    }
    if (row.stored.fewest) {
        store.setInt(data::BestSteps::fewestKey(3), *row.stored.fewest);
    }
    data::BestSteps steps(store, log);
    EXPECT_EQ(steps.starred(3), row.starred);
    // The second call must give the same answer without a second log line, which the comparison of
    // the whole log below checks.
    EXPECT_EQ(steps.starred(3), row.starred) << "asked again";
    const std::string logged = row.logged;
    EXPECT_EQ(lines, logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{logged});
}

INSTANTIATE_TEST_SUITE_P(Entries, LevelStar, ::testing::ValuesIn(STAR_CASES),
                         [](const auto& row) { return test::caseName(row.param.about); });

TEST(BestSteps, AWinIsKeptOnlyWhenItBeatsTheBestAndReplacesADamagedOne) {
    engine::Log log;
    engine::PrefsStore store(std::nullopt, log);
    data::BestSteps steps(store, log);
    steps.recordWin(2, 9);
    EXPECT_EQ(steps.best(2), 9);
    steps.recordWin(2, 12);
    EXPECT_EQ(steps.best(2), 9) << "a longer win keeps the best";
    steps.recordWin(2, 7);
    EXPECT_EQ(steps.best(2), 7);
    // Changed behind the record's back: the next win must read the store again, find -1 unusable
    // and accept 11, although 11 is worse than the earlier 7.
    store.setInt(data::BestSteps::bestKey(2), -1);
    steps.recordWin(2, 11);
    EXPECT_EQ(steps.best(2), 11) << "a damaged best gives way to the next win";
    // The fewest now equals the best of 11, which earns the star.
    steps.recordFewest(2, 11);
    EXPECT_TRUE(steps.starred(2));
    EXPECT_FALSE(steps.best(1).has_value()) << "each level keeps its own";
}

// A damaged entry costs its level's record and nothing else: the file stays, and the progress and
// the sound switches read as stored.
TEST(BestSteps, ADamagedEntryOnDiskLeavesTheOtherKeysAndTheFileAlone) {
    test::TempDir dir;
    {
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the store opens it.
        std::ofstream(dir.path() / engine::PrefsStore::FILE_NAME)
            << R"({"player.last.level": 6, "MORVEK_SOUND": 0, "level.2.best.steps": -40, "level.2.fewest.steps": 8,
                  "level.3.best.steps": 8, "level.3.fewest.steps": 8})";
    }
    engine::Log log;
    std::vector<std::string> lines;
    log.addSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::PrefsStore store(dir.path(), log);
    data::BestSteps steps(store, log);
    EXPECT_FALSE(steps.best(2).has_value());
    EXPECT_FALSE(steps.starred(2));
    EXPECT_TRUE(steps.starred(3));
    // Two questions about level 2 met the same damaged -40, yet one line is expected.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines.front().find("level.2.best.steps"), std::string::npos) << lines.front();
    EXPECT_EQ(store.getInt("player.last.level"), 6);
    // The fallback of 1 differs from the stored 0, so getting 0 shows that the entry was really
    // read.
    EXPECT_EQ(store.getInt("MORVEK_SOUND", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json.damaged"));

    steps.recordWin(2, 10);
    engine::Log quiet;
    // A second store on the same folder sees what is on disk. The win of 10 must have reached the
    // file while the first store was still open, with the other keys kept.
    engine::PrefsStore reread(dir.path(), quiet);
    EXPECT_EQ(reread.getInt(data::BestSteps::bestKey(2)), 10);
    EXPECT_EQ(reread.getInt("player.last.level"), 6);
    EXPECT_EQ(reread.getInt("MORVEK_SOUND", 1), 0);
}

}  // namespace

// The JSON report: the keys tools read, with null where a level has faults or no win.
#include "check/checker.h"
#include "check/report.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Runs the complete check on one level of a fixture pack and returns that level's entry. Only one
// level is asked for, so it is entry 0. The lookups use at(), which throws on a missing key, so a
// key that was renamed or dropped fails the test.
nlohmann::json checkLevel(const std::string& pack, int level, bool firstSteps = false) {
    check::CheckOptions options;
    options.content = test::fixtures(pack);
    options.firstSteps = firstSteps;
    options.levels = {level};
    const nlohmann::json report = check::jsonReport(check::runCheck(STEPFALL_CONTENT_DIR, options));
    return report.at("levels").at(0);
}

// Waits are part of the solution but not of the step count: three entries, two steps. Two is also
// the default limit for counting solutions, so the value does not say that there are no more. The
// time depends on the machine, so only its type is checked.
TEST(JsonReportTest, WinnableLevel) {
    const nlohmann::json level = checkLevel("check/solvable", 3);
    EXPECT_EQ(level.at("level"), 3);
    EXPECT_EQ(level.at("errors"), nlohmann::json::array());
    EXPECT_EQ(level.at("solvable"), true);
    EXPECT_EQ(level.at("steps"), 2);
    EXPECT_EQ(level.at("solution"), nlohmann::json({"wait 1.35", "right", "right"}));
    EXPECT_EQ(level.at("solutions"), 2);
    EXPECT_EQ(level.at("confirmed"), true);
    EXPECT_GT(level.at("states"), 0);
    EXPECT_TRUE(level.at("seconds").is_number());
}

// The first-step count is asked for: without it the key is left out, so reports read as before.
TEST(JsonReportTest, FirstStepsOnlyWhenAskedFor) {
    EXPECT_FALSE(checkLevel("check/solvable", 3).contains("firstSteps"));
    const nlohmann::json level = checkLevel("check/solvable", 3, true);
    EXPECT_EQ(level.at("firstSteps"), nlohmann::json({{"taken", 1}, {"lost", 0}, {"decided", true}}));
    const nlohmann::json lost = checkLevel("check/unsolvable", 2, true).at("firstSteps");
    EXPECT_EQ(lost.at("lost"), lost.at("taken")) << "on a level no play wins, every first step leaves no win";
}

// Here the search has an answer, so solvable is false and not null. There is no play to replay,
// which leaves confirmed at null. The exact number of states ties the test to how the search tells
// states apart.
TEST(JsonReportTest, UnwinnableLevel) {
    const nlohmann::json level = checkLevel("check/unsolvable", 2);
    EXPECT_EQ(level.at("solvable"), false);
    EXPECT_TRUE(level.at("steps").is_null());
    EXPECT_TRUE(level.at("solution").is_null());
    EXPECT_EQ(level.at("states"), 13);
    EXPECT_TRUE(level.at("confirmed").is_null());
}

// With a fault in the file the question of a win stays open: solvable is null, which a reader must
// not take for false.
TEST(JsonReportTest, LevelWithFaults) {
    const nlohmann::json level = checkLevel("check/broken/levels", 11);
    EXPECT_EQ(level.at("errors"), nlohmann::json({"Levels/11: row 0, column 1: 'x_01': 'x' is no cube kind"}));
    EXPECT_TRUE(level.at("solvable").is_null());
    EXPECT_TRUE(level.at("steps").is_null());
}

// No levels are named, so the whole pack is checked. The same options serve both runs and only the
// content changes, so the pack alone makes the difference.
TEST(CheckReportTest, PassesOnlyWhenEveryLevelIsSoundWinnableAndConfirmed) {
    check::CheckOptions options;
    options.content = test::fixtures("check/solvable");
    EXPECT_TRUE(check::runCheck(STEPFALL_CONTENT_DIR, options).passed());
    options.content = test::fixtures("check/unsolvable");
    EXPECT_FALSE(check::runCheck(STEPFALL_CONTENT_DIR, options).passed());
}

// A level number the pack does not have ends the run with an exception instead of an empty report
// that might count as passed.
TEST(CheckReportTest, RefusesALevelThatIsNotThere) {
    check::CheckOptions options;
    options.content = test::fixtures("check/solvable");
    options.levels = {99};
    EXPECT_THROW(check::runCheck(STEPFALL_CONTENT_DIR, options), check::UsageError);
}

}  // namespace

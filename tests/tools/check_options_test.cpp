// The command line of stepfall-check: what it takes, and the calls it refuses.
#include "check/check_options.h"

#include <gtest/gtest.h>

namespace {

// Arguments that belong to no option are levels, kept in the order given: 3 before 1, not sorted.
// The "3" follows --first-steps and still lands in the levels, so that option, like --json, is a
// bare switch that takes no value.
TEST(CheckOptionsTest, ReadsEveryOption) {
    const check::CheckOptions options = check::parseCheckOptions(
        {"--content", "pack", "--json", "--solutions", "5", "--write-scripts", "out", "--max-states", "1000",
         "--first-steps", "3", "1"});
    EXPECT_EQ(options.content, std::filesystem::path("pack"));
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.solutions, 5u);
    EXPECT_EQ(options.writeScripts, std::filesystem::path("out"));
    EXPECT_EQ(options.maxStates, 1000u);
    EXPECT_TRUE(options.firstSteps);
    EXPECT_EQ(options.levels, (std::vector<int>{3, 1}));
}

// An empty argument list is a valid call, not a usage error. Content stays unset and the level
// list stays empty, rather than being filled in by the parser.
TEST(CheckOptionsTest, DefaultsCheckEveryLevelOfTheGame) {
    const check::CheckOptions options = check::parseCheckOptions({});
    EXPECT_FALSE(options.content);
    EXPECT_FALSE(options.json);
    EXPECT_EQ(options.solutions, 2u);
    EXPECT_FALSE(options.firstSteps) << "the extra searches are asked for";
    EXPECT_TRUE(options.levels.empty());
}

// Seed 0 is a seed like any other, so generates() must go by whether a seed was given and not by
// its value. Rung 10 is the highest one accepted; the refusal cases below try 11. A date makes a
// level without a rung, and is kept as the text that was typed.
TEST(CheckOptionsTest, ReadsTheCallsThatMakeALevel) {
    const check::CheckOptions seeded = check::parseCheckOptions({"--generate", "0", "--rung", "10", "--out", "level.json"});
    EXPECT_EQ(seeded.generateSeed, 0u);
    EXPECT_EQ(seeded.rung, 10);
    EXPECT_EQ(seeded.out, std::filesystem::path("level.json"));
    EXPECT_TRUE(seeded.generates());
    const check::CheckOptions daily = check::parseCheckOptions({"--daily", "2027-02-01"});
    EXPECT_EQ(daily.daily, "2027-02-01");
    EXPECT_FALSE(daily.out) << "the level goes to the standard output";
    EXPECT_TRUE(daily.generates());
    // The counterpart of the two checks above: with neither a seed nor a date, no level is made.
    EXPECT_FALSE(check::parseCheckOptions({}).generates());
}

// One call that must be refused. The arguments start with the first real one, without a program
// name: a lone "three" is already judged as a level. The name becomes part of the test's name, so
// it must be unique among the rows and hold only characters GoogleTest accepts there.
struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. Without it a row would be printed as raw bytes.
void PrintTo(const Refused& row, std::ostream* out) { *out << row.name; }

class CheckOptionsRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CheckOptionsRefusalTest, SaysWhatIsWrong) {
    const Refused& row = GetParam();
    try {
        check::parseCheckOptions(row.arguments);
        // Reached only if the parser returned normally. An exception of another type passes the
        // handler below, and GoogleTest reports it as a failure too.
        FAIL() << "accepted";
    } catch (const check::UsageError& error) {
        // Compares the characters of the whole message, not the pointers, so rewording a message
        // in the parser means changing its row here.
        EXPECT_STREQ(error.what(), row.message);
    }
}

// Some rows break several rules at once and so fix which message wins. SeedAndDate also pairs a
// date with a rung, yet must be told to give one; DailyWithARung also has a rung without a seed,
// yet must hear about the date. Others sit at a limit: rung 11 is one past the last, and
// 1999-12-31 and 3000-01-01 are the days on either side of the accepted years. 2027-02-30 is well
// formed and within those years, but that February has 28 days. "3x" shows that a number at the
// start is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckOptionsRefusalTest,
    ::testing::Values(Refused{"UnknownOption", {"--fast"}, "unknown option '--fast'"},
                      Refused{"MissingValue", {"--content"}, "--content needs a value"},
                      Refused{"ZeroSolutions", {"--solutions", "0"}, "--solutions: '0' is not a whole number above 0"},
                      Refused{"WordForALevel", {"three"}, "level: 'three' is not a whole number above 0"},
                      Refused{"LevelWithJunk", {"3x"}, "level: '3x' is not a whole number above 0"},
                      Refused{"ShareAndCode", {"--share", "3.json", "--code", "S1.AAAA"},
                              "--share and --code cannot be used together"},
                      Refused{"ShareInAPack", {"--share", "3.json", "--content", "pack"},
                              "--share takes one level of its own: no --content and no level numbers beside it"},
                      Refused{"CodeWithALevel", {"--code", "S1.AAAA", "4"},
                              "--code takes one level of its own: no --content and no level numbers beside it"},
                      Refused{"ShareAndAMadeLevel", {"--share", "3.json", "--daily", "2027-02-01"},
                              "--share and --daily cannot be used together"},
                      Refused{"SeedWithoutRung", {"--generate", "5"}, "--generate needs --rung and --rung needs --generate"},
                      Refused{"RungWithoutSeed", {"--rung", "5"}, "--generate needs --rung and --rung needs --generate"},
                      Refused{"RungAboveTheLadder", {"--generate", "5", "--rung", "11"}, "--rung: '11' is no rung from 1 to 10"},
                      Refused{"NegativeSeed", {"--generate", "-5", "--rung", "1"}, "--generate: '-5' is not a whole number from 0"},
                      Refused{"DateBeforeTheMillennium", {"--daily", "1999-12-31"},
                              "--daily: '1999-12-31' lies outside the years 2000 to 2999"},
                      Refused{"DateAfterIt", {"--daily", "3000-01-01"}, "--daily: '3000-01-01' lies outside the years 2000 to 2999"},
                      Refused{"NoSuchDay", {"--daily", "2027-02-30"}, "--daily: '2027-02-30' is no day of the calendar"},
                      Refused{"NoDate", {"--daily", "tomorrow"}, "--daily: 'tomorrow' is not a date written YYYY-MM-DD"},
                      Refused{"DailyWithARung", {"--daily", "2027-02-01", "--rung", "3"},
                              "--daily has its rung from its day: --rung does not go with it"},
                      Refused{"SeedAndDate", {"--generate", "1", "--rung", "1", "--daily", "2027-02-01"},
                              "--generate and --daily each make a level: give one"},
                      Refused{"OutWithoutALevel", {"--out", "x.json"}, "--out writes a made level: it needs --generate or --daily"},
                      Refused{"LevelsBesideAMadeOne", {"--daily", "2027-02-01", "4"},
                              "a made level is written, not checked beside level 4"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return std::string(row.param.name); });

}  // namespace

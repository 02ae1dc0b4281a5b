// The command line of stepfall-check: what it takes, and the calls it refuses.
#include "check/check_options.h"

#include <gtest/gtest.h>

namespace {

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

TEST(CheckOptionsTest, DefaultsCheckEveryLevelOfTheGame) {
    const check::CheckOptions options = check::parseCheckOptions({});
    EXPECT_FALSE(options.content);
    EXPECT_FALSE(options.json);
    EXPECT_EQ(options.solutions, 2u);
    EXPECT_FALSE(options.firstSteps) << "the extra searches are asked for";
    EXPECT_TRUE(options.levels.empty());
}

struct Refused {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.name; }

class CheckOptionsRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CheckOptionsRefusalTest, SaysWhatIsWrong) {
    const Refused& row = GetParam();
    try {
        check::parseCheckOptions(row.arguments);
        FAIL() << "accepted";
    } catch (const check::UsageError& error) {
        EXPECT_STREQ(error.what(), row.message);
    }
}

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
                              "--code takes one level of its own: no --content and no level numbers beside it"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return std::string(row.param.name); });

}  // namespace

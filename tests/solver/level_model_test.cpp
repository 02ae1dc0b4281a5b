// The model of a level the solver cannot take says why, in one line, and never throws.
#include "solver/level_model.h"
#include "tools/check_stage.h"

#include <gtest/gtest.h>

namespace {

// Feeds grids held in memory straight to solver::buildLevelModel, without a test::LevelPack, and
// checks what it reports. Refused levels must leave a reason in beyondSolver, and a sound one must
// leave it empty and have its cells and characters counted.
data::LevelDO levelOf(const test::Grid& rows) {
    data::LevelDO level;
    for (const auto& row : rows) {
        level.level.push_back({row});
    }
    return level;
}

struct Refused {
    const char* name;
    test::Grid rows;
    // Only a fragment of the reason, so the wording around it may change.
    const char* says;
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.name; }

class LevelModelRefusesTest : public ::testing::TestWithParam<Refused> {};

TEST_P(LevelModelRefusesTest, SaysWhy) {
    const Refused& row = GetParam();
    // Declared outside the macro, whose own block would end the model's life before the checks
    // below.
    solver::LevelModel model;
    ASSERT_NO_THROW(model = solver::buildLevelModel(7, levelOf(row.rows), test::gameTiming()));
    ASSERT_TRUE(model.beyondSolver.has_value());
    EXPECT_NE(model.beyondSolver->find(row.says), std::string::npos) << *model.beyondSolver;
}

// Positions in a reason count from 0: t_x1 is second in the second row, hence row 1, column 1. The
// last grid has 23 * 23 = 529 cells.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelModelRefusesTest,
    ::testing::Values(Refused{"NoRows", {}, "no cells"},
                      Refused{"AnEmptyFirstRow", {{}, {"p", "f"}}, "no cells"},
                      Refused{"ACodeThatDoesNotDecode", {{"p", "o", "f"}, {"e", "t_x1", "e"}}, "Levels/7: row 1, column 1"},
                      Refused{"TooManyCells", test::Grid(23, std::vector<std::string>(23, "o")), "529 cells"}),
    [](const ::testing::TestParamInfo<Refused>& row) { return std::string(row.param.name); });

TEST(LevelModelTest, ASoundLevelIsTaken) {
    const solver::LevelModel model = solver::buildLevelModel(1, levelOf({{"p", "o", "f"}}), test::gameTiming());
    EXPECT_FALSE(model.beyondSolver.has_value()) << model.beyondSolver.value_or("");
    EXPECT_EQ(model.cellCount, 3);
    EXPECT_EQ(model.characters.size(), 1u);
}

}  // namespace

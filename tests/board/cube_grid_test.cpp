/*
 * Checks the order in which a grid walks and searches its cubes, and what it does with cells that
 * hold none. The fixture fills three of six cells with handles to cubes in a live scene, and each
 * test compares the cells visited or found with the expected board order.
 */
#include "board/cube_grid.h"

#include "board/cube.h"
#include "engine/scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 2 x 3 grid with a cube in some cells, each cube's real code naming its cell ("r0c2").
struct CubeGridWalk : ::testing::Test {
    CubeGridWalk() {
        // The cubes are made out of board order, row 1 first, so a walk that followed creation
        // order would give r1c0 first and fail.
        for (const board::GridIndex at : {board::GridIndex{1, 0}, board::GridIndex{0, 2}, board::GridIndex{1, 2}}) {
            engine::SceneObject& object = e->scene().createObject("cube");
            auto& cube = object.addComponent<board::Cube>();
            cube.cubeInfo.cubeRealCode = "r" + std::to_string(at.row) + "c" + std::to_string(at.column);
            grid.at(at.row, at.column) = engine::handleOf(cube);
        }
    }

    test::TestEngine e;
    board::CubeGrid grid{2, 3};
};

TEST_F(CubeGridWalk, VisitsTheStandingCubesRowByRowThenColumnByColumn) {
    std::vector<std::string> seen;
    grid.forEachCube([&](board::Cube& cube) { seen.push_back(cube.cubeInfo.cubeRealCode); });
    EXPECT_EQ(seen, (std::vector<std::string>{"r0c2", "r1c0", "r1c2"}));
}

TEST_F(CubeGridWalk, TheFirstMatchInBoardOrderWins) {
    const auto anyCube = [](const board::Cube&) { return true; };
    EXPECT_EQ(grid.findCube(anyCube), (board::GridIndex{0, 2})) << "row 0 comes before column 0 of row 1";
    EXPECT_EQ(grid.findCube([](const board::Cube& cube) { return cube.cubeInfo.cubeRealCode == "r1c2"; }),
              (board::GridIndex{1, 2}));
    EXPECT_EQ(grid.findCube([](const board::Cube&) { return false; }), std::nullopt);
}

TEST_F(CubeGridWalk, ACubeWhoseObjectIsGoneIsSkipped) {
    e->scene().destroy(grid.at(0, 2)->object());
    // The grid's cell is not cleared by hand. After the frame its handle no longer leads to a
    // cube, and the search moves on from row 0 to r1c0.
    e.runFrames(1);
    EXPECT_EQ(grid.findCube([](const board::Cube&) { return true; }), (board::GridIndex{1, 0}));
}

}  // namespace

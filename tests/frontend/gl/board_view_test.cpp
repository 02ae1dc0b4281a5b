/*
 * Checks the camera over the board by projecting world points to the screen and looking at where
 * they land. A box around the board is turned into a fit (a target and a half height), the fit
 * into a view, and the view's matrix carries the points. The tests cover the direction of
 * movement, the camera's axes, the framing of boards of several shapes, and the easing from one
 * fit to the next.
 */
#include "frontend/gl/board_view.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using frontend::gl::BoardView;
using frontend::gl::Bounds;
using frontend::gl::ViewFit;

// Dividing by w gives screen coordinates from -1 to 1 on both axes, with up positive. The division
// matters for the perspective lens, where w changes with depth.
glm::vec2 onScreen(const BoardView& view, const glm::vec3& world) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
    return glm::vec2(clip) / clip.w;
}

// Cells are one unit wide and centred on whole coordinates, with columns running along +x and rows
// along -z. For 5 columns and 4 rows, x goes from -0.5 to 4.5 and z from 0.5 to -3.5.
Bounds boardOf(int columns, int rows) {
    Bounds box;
    box.add({-0.5f, -0.5f, 0.5f});
    box.add({static_cast<float>(columns) - 0.5f, 0.5f, 0.5f - static_cast<float>(rows)});
    return box;
}

struct DirectionCase {
    std::string name;
    glm::vec3 step;
    // Signs of the screen movement: right (+1) or left (-1), up (+1) or down (-1); 0 is not checked.
    float right;
    // Unlike the sideways sign this one is checked in each case, so it must not be 0: the product
    // would be 0 and the test would fail.
    float up;
};

class ScreenDirectionTest : public ::testing::TestWithParam<DirectionCase> {};

// The design's promise: a diagonal swipe moves the character the way the finger went.
TEST_P(ScreenDirectionTest, WorldAxesLieOnTheScreenDiagonals) {
    for (const bool orthographic : {true, false}) {
        const BoardView view = makeBoardView(ViewFit{{2.0f, 0.0f, -2.0f}, 4.0f}, {orthographic, 30.0f}, 16.0f / 9.0f, 720.0f);
        // The step starts at the view's own target, so both lenses are tried around the point they
        // look at.
        const glm::vec2 from = onScreen(view, {2.0f, 0.0f, -2.0f});
        const glm::vec2 moved = onScreen(view, glm::vec3(2.0f, 0.0f, -2.0f) + GetParam().step) - from;
        const char* lens = orthographic ? "orthographic" : "perspective";
        // A straight upward step has no sideways direction to compare.
        if (GetParam().right != 0.0f) {
            EXPECT_GT(moved.x * GetParam().right, 0.0f) << lens;
        }
        EXPECT_GT(moved.y * GetParam().up, 0.0f) << lens;
    }
}

// The next row lies at -z, so stepping to it goes right and down, just opposite to plusZ.
INSTANTIATE_TEST_SUITE_P(Axes, ScreenDirectionTest,
                         ::testing::Values(DirectionCase{"plusX", {1.0f, 0.0f, 0.0f}, 1.0f, 1.0f},
                                           DirectionCase{"plusZ", {0.0f, 0.0f, 1.0f}, -1.0f, 1.0f},
                                           DirectionCase{"minusX", {-1.0f, 0.0f, 0.0f}, -1.0f, -1.0f},
                                           DirectionCase{"nextRow", {0.0f, 0.0f, -1.0f}, 1.0f, -1.0f},
                                           DirectionCase{"upward", {0.0f, 1.0f, 0.0f}, 0.0f, 1.0f}),
                         [](const auto& row) { return row.param.name; });

TEST(BoardViewTest, ScreenAxesAreUnitAndSquare) {
    const BoardView view = makeBoardView(ViewFit{}, {}, 1.0f, 600.0f);
    EXPECT_NEAR(glm::length(view.right), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(view.up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(view.right, view.up), 0.0f, 1e-5f);
    // Right, up and forward are used as a camera frame, so a lean of one toward another would skew
    // what is built from them.
    EXPECT_NEAR(glm::dot(view.right, view.forward), 0.0f, 1e-5f);
    // The camera looks down at the board.
    EXPECT_LT(view.forward.y, 0.0f);
}

struct FitCase {
    std::string name;
    int columns;
    int rows;
    float aspect;
};

class FitBoxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitBoxTest, EveryCornerOfTheBoardIsOnScreenAndTheBoardFillsIt) {
    const FitCase& row = GetParam();
    const Bounds box = boardOf(row.columns, row.rows);
    const BoardView view = makeBoardView(fitBox(box, row.aspect), {}, row.aspect, 800.0f);
    // Both start well outside the -1 to 1 screen and on the wrong side, so the first corner
    // replaces them.
    glm::vec2 low(10.0f);
    glm::vec2 high(-10.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks the low or high side of one axis: corner 5 (binary 101) is
        // max x, min y, max z.
        const glm::vec3 point((corner & 1) != 0 ? box.max.x : box.min.x, (corner & 2) != 0 ? box.max.y : box.min.y,
                              (corner & 4) != 0 ? box.max.z : box.min.z);
        const glm::vec2 seen = onScreen(view, point);
        low = glm::min(low, seen);
        high = glm::max(high, seen);
    }
    EXPECT_GE(low.x, -1.0f);
    EXPECT_GE(low.y, -1.0f);
    EXPECT_LE(high.x, 1.0f);
    EXPECT_LE(high.y, 1.0f);
    // Centred, and as large as the margin allows along one axis at least.
    EXPECT_NEAR(low.x + high.x, 0.0f, 1e-3f);
    EXPECT_NEAR(low.y + high.y, 0.0f, 1e-3f);
    // The screen is 2 units across, so this asks for more than three quarters of it.
    EXPECT_GT(std::max(high.x - low.x, high.y - low.y), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Boards, FitBoxTest,
                         ::testing::Values(FitCase{"wideScreenSmallBoard", 5, 4, 16.0f / 9.0f},
                                           FitCase{"wideScreenLongBoard", 12, 3, 16.0f / 9.0f},
                                           FitCase{"uprightPhone", 6, 6, 480.0f / 800.0f},
                                           FitCase{"square", 8, 8, 1.0f}),
                         [](const auto& row) { return row.param.name; });

TEST(BoardViewTest, AnEmptySceneGetsTheDefaultView) {
    // Bounds with no point added have no size to fit, yet the view still needs a half height above
    // zero.
    const ViewFit fit = fitBox(Bounds{}, 1.5f);
    EXPECT_EQ(fit.target, glm::vec3(0.0f));
    EXPECT_GT(fit.halfHeight, 0.0f);
}

TEST(BoardViewTest, TheFrameEasesTowardANewFitWithoutOvershooting) {
    const ViewFit from{{0.0f, 0.0f, 0.0f}, 4.0f};
    const ViewFit to{{4.0f, 0.0f, -4.0f}, 8.0f};
    ViewFit now = from;
    float previous = now.halfHeight;
    for (int frame = 0; frame < 240; ++frame) {
        // Each frame starts from the previous result, so 240 steps of 1/60 make four seconds of
        // easing from 4 toward 8.
        now = approach(now, to, 1.0f / 60.0f);
        EXPECT_GE(now.halfHeight, previous);
        EXPECT_LE(now.halfHeight, to.halfHeight);
        previous = now.halfHeight;
    }
    EXPECT_NEAR(now.halfHeight, to.halfHeight, 0.01f);
    EXPECT_NEAR(now.target.x, to.target.x, 0.01f);
    // A stalled frame does not jump past the goal.
    EXPECT_LE(approach(from, to, 100.0f).halfHeight, to.halfHeight);
}

}  // namespace

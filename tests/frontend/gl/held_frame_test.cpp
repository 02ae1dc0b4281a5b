/*
 * Checks the frame that the camera holds while a board changes. Each update takes the current
 * bounds and the board's root, and returns the held bounds widened by the new ones. They are
 * dropped when none of the board's earlier parts remain, or when no board is given.
 */
#include "frontend/gl/held_frame.h"

#include "engine/scene.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// Only x varies between boxes, so the tests need to look at x alone.
frontend::gl::Bounds box(float minX, float maxX) {
    frontend::gl::Bounds bounds;
    bounds.add({minX, 0.0f, 0.0f});
    bounds.add({maxX, 1.0f, 1.0f});
    return bounds;
}

// Members are initialised in the order they are declared: the engine must come first, and the root
// before its children.
struct Board {
    test::TestEngine engine;
    engine::SceneObject& root = engine->scene().createObject("platform");
    engine::SceneObject& cube = engine->scene().createObject("cube", &root);
    engine::SceneObject& player = engine->scene().createObject("player", &root);
};

TEST(HeldFrame, KeepsItsSizeAsCubesSinkAndGrowsForWhatAppears) {
    Board board;
    frontend::gl::HeldFrame frame;
    EXPECT_FLOAT_EQ(frame.update(box(0.0f, 6.0f), &board.root).max.x, 6.0f);
    const frontend::gl::Bounds afterSinking = frame.update(box(2.0f, 3.0f), &board.root);
    EXPECT_FLOAT_EQ(afterSinking.min.x, 0.0f) << "cubes sank: the view stays";
    EXPECT_FLOAT_EQ(afterSinking.max.x, 6.0f);
    EXPECT_FLOAT_EQ(frame.update(box(2.0f, 9.0f), &board.root).max.x, 9.0f) << "a new section opened";
}

TEST(HeldFrame, StartsAfreshWhenTheBoardIsReplaced) {
    Board board;
    frontend::gl::HeldFrame frame;
    frame.update(box(0.0f, 6.0f), &board.root);
    board.engine->scene().destroy(board.cube);
    board.engine->frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(frame.update(box(2.0f, 3.0f), &board.root).min.x, 0.0f)
        << "one part is left: still the same board";
    board.engine->scene().destroy(board.player);
    // The root is still the same object, so a new board has to be told by its parts: cube and
    // player are both gone, and 0 to 6 gives way to 2 to 3.
    board.engine->scene().createObject("nextLevelCube", &board.root);
    board.engine->frame(1.0f / 60.0f);
    const frontend::gl::Bounds next = frame.update(box(2.0f, 3.0f), &board.root);
    EXPECT_FLOAT_EQ(next.min.x, 2.0f);
    EXPECT_FLOAT_EQ(next.max.x, 3.0f);
}

TEST(HeldFrame, HoldsNothingWithoutABoard) {
    Board board;
    frontend::gl::HeldFrame frame;
    frame.update(box(0.0f, 6.0f), &board.root);
    EXPECT_FLOAT_EQ(frame.update(box(2.0f, 3.0f), nullptr).min.x, 2.0f);
    // The result is 4, so neither the 0 held at first nor the 2 passed without a board was kept.
    EXPECT_FLOAT_EQ(frame.update(box(4.0f, 5.0f), &board.root).min.x, 4.0f) << "forgotten once let go";
}

}  // namespace

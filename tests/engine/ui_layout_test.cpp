/*
 * Lays out small canvases by calling the layout directly, without running a frame, and compares
 * the sizes and origins it writes into each rect. One group covers a stretched card with a largest
 * size, the other an object moved by its own position in world units. Origins are the bottom-left
 * corners, measured from that of the canvas.
 */
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct LayoutCase {
    const char* name;
    engine::Vec2 canvas;
    engine::Vec2 expectedSize;
    engine::Vec2 expectedOrigin;
};

class StretchedCardLayout : public ::testing::TestWithParam<LayoutCase> {};

// A card stretched across 80% of the canvas width, 300 high, at most 960 wide, centred.
TEST_P(StretchedCardLayout, FillsNarrowCanvasesAndStopsAtItsLargestSize) {
    test::TestEngine e;
    engine::SceneObject& canvas = e->scene().createObject("canvas");
    engine::SceneObject& card = e->scene().createObject("card", &canvas);
    auto& rect = card.addComponent<engine::UiRect>();
    rect.anchorMin = {0.1f, 0.5f};
    // The y anchors are equal, so the height comes from sizeDelta alone, while the width is the
    // span between the x anchors.
    rect.anchorMax = {0.9f, 0.5f};
    rect.sizeDelta = {0.0f, 300.0f};
    // A zero sets no limit on that axis, so the height stays 300.
    rect.maxSize = {960.0f, 0.0f};
    engine::layoutUi(canvas, GetParam().canvas);
    EXPECT_FLOAT_EQ(rect.laidOutSize.x, GetParam().expectedSize.x);
    EXPECT_FLOAT_EQ(rect.laidOutSize.y, GetParam().expectedSize.y);
    EXPECT_FLOAT_EQ(rect.laidOutOrigin.x, GetParam().expectedOrigin.x);
    EXPECT_FLOAT_EQ(rect.laidOutOrigin.y, GetParam().expectedOrigin.y);
}

// At 700 wide the card takes 0.8 * 700 = 560 and starts at (700 - 560) / 2 = 70. At 2000 it would
// be 1600, is cut to 960 and stays centred at (2000 - 960) / 2 = 520. At 1200 the stretch gives
// exactly 960.
INSTANTIATE_TEST_SUITE_P(
    Canvases, StretchedCardLayout,
    ::testing::Values(LayoutCase{"phoneUpright", {700.0f, 1200.0f}, {560.0f, 300.0f}, {70.0f, 450.0f}},
                      LayoutCase{"wideScreen", {2000.0f, 1000.0f}, {960.0f, 300.0f}, {520.0f, 350.0f}},
                      LayoutCase{"exactlyTheLimit", {1200.0f, 800.0f}, {960.0f, 300.0f}, {120.0f, 250.0f}}),
    [](const auto& row) { return row.param.name; });

}  // namespace

namespace {

// The pair holds the canvas height in world units and the expected y of the text's origin.
class PositionedLayout : public ::testing::TestWithParam<std::pair<float, float>> {};

// A 100x50 text centred on a 1000x500 canvas, moved two world units up by its own position: a
// canvas ten world units high moves it by a fifth of its height; one that names no height leaves
// positions out of the layout.
TEST_P(PositionedLayout, AnObjectsOwnPositionMovesItByWorldUnitsOfTheCanvas) {
    test::TestEngine e;
    engine::SceneObject& canvas = e->scene().createObject("canvas");
    canvas.addComponent<engine::UiCanvas>().worldUnitsHigh = GetParam().first;
    // The panel has no rect of its own, yet the text inside it is still centred on the full area.
    engine::SceneObject& panel = e->scene().createObject("panel", &canvas);
    engine::SceneObject& line = e->scene().createObject("line", &panel);
    auto& rect = line.addComponent<engine::UiRect>();
    rect.sizeDelta = {100.0f, 50.0f};
    line.localPosition.y = 2.0f;
    engine::layoutUi(canvas, {1000.0f, 500.0f});
    EXPECT_FLOAT_EQ(rect.laidOutOrigin.x, 450.0f);
    EXPECT_FLOAT_EQ(rect.laidOutOrigin.y, GetParam().second);
    // Starting at the panel, the layout still has to take the world height from the canvas above
    // it.
    engine::layoutUi(panel, {1000.0f, 500.0f});
    EXPECT_FLOAT_EQ(rect.laidOutOrigin.y, GetParam().second) << "laid out from below the canvas too";
}

// Centred, the text starts at (500 - 50) / 2 = 225. With ten units to 500 pixels, two units add
// 100 and give 325; with no height named it stays at 225.
INSTANTIATE_TEST_SUITE_P(Canvases, PositionedLayout,
                         ::testing::Values(std::pair<float, float>{10.0f, 325.0f},
                                           std::pair<float, float>{0.0f, 225.0f}),
                         [](const auto& row) {
                             // The height is cut to an integer because a test name may not contain
                             // a decimal point.
                             return row.param.first > 0.0f
                                        ? "WorldUnitsHigh" + std::to_string(static_cast<int>(row.param.first))
                                        : std::string("NoHeight");
                         });

}  // namespace

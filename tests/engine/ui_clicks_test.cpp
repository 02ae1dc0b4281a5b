/*
 * Feeds a press and a release through two engine frames and counts the clicks a button reports.
 * Each case builds a fresh stage, sets the interface scale and display density, and then sends
 * pointer positions in screen pixels. A click needs both ends on the button and too little
 * movement between them to be a drag.
 */
#include "engine/engine.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

// A 200x100 canvas holding one 40x40 button whose bottom-left corner is at (20, 20).
struct ClickStage {
    test::TestEngine engine;
    int clicks = 0;

    ClickStage() {
        engine::SceneObject& canvas = engine->scene().createObject("canvas");
        auto& rect = canvas.addComponent<engine::UiRect>();
        // Anchors from 0 to 1 with no extra size make the rect fill the whole canvas.
        rect.anchorMin = engine::Vec2(0.0f);
        rect.anchorMax = engine::Vec2(1.0f);
        rect.sizeDelta = engine::Vec2(0.0f);
        engine::SceneObject& button = engine->scene().createObject("button", &canvas);
        auto& buttonRect = button.addComponent<engine::UiRect>();
        // With anchors and pivot all at zero, the position below is that of the button's own
        // bottom-left corner, so the button spans 20 to 60 on both axes.
        buttonRect.anchorMin = buttonRect.anchorMax = buttonRect.pivot = engine::Vec2(0.0f);
        buttonRect.anchoredPosition = engine::Vec2(20.0f);
        buttonRect.sizeDelta = engine::Vec2(40.0f);
        // The handler keeps a pointer to this stage, so the stage must stay where it was built.
        button.addComponent<engine::Button>().addClickHandler([this] { ++clicks; });
        engine->scene().wake(canvas);
        engine->setCanvas(canvas, {200.0f, 100.0f});
    }

    void pressAndRelease(engine::Vec2 down, engine::Vec2 up) {
        engine::InputSnapshot input;
        input.primaryWentDown = true;
        input.primaryDownPosition = down;
        engine->setInput(input);
        engine->frame(1.0f / 60.0f);
        // Cleared so that the second frame does not report the press again.
        input = {};
        input.primaryWentUp = true;
        input.primaryUpPosition = up;
        engine->setInput(input);
        engine->frame(1.0f / 60.0f);
    }
};

struct ClickCase {
    const char* name;
    float uiScale;
    engine::Vec2 down;
    engine::Vec2 up;
    int clicks;
    // Last and with a default, so that rows at the baseline density can leave it out.
    float density = 1.0f;
};

class Clicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, LandWhereThePointerIsAtAnyInterfaceScale) {
    ClickStage stage;
    stage.engine->setUiScale(GetParam().uiScale);
    stage.engine->setDisplayDensity(GetParam().density);
    stage.pressAndRelease(GetParam().down, GetParam().up);
    EXPECT_EQ(stage.clicks, GetParam().clicks);
}

// At scale 2 pixel 80 is unit 40, on the button, while pixel 30 is unit 15, beside it. The drag
// threshold grows with the density: 15 pixels are a drag at 1 but still a click at 2.5. The way
// from (22, 22) to (58, 58), about 51 pixels, is a drag at both, although it starts and ends on
// the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clicks,
    ::testing::Values(ClickCase{"OnTheButton", 1.0f, {40, 40}, {41, 41}, 1},
                      ClickCase{"BesideTheButton", 1.0f, {70, 40}, {70, 40}, 0},
                      ClickCase{"DoubleScalePixelsOnTheButton", 2.0f, {80, 80}, {80, 80}, 1},
                      ClickCase{"DoubleScalePixelsThatWouldHitAtScaleOne", 2.0f, {30, 30}, {30, 30}, 0},
                      ClickCase{"ReleasedOffTheButton", 1.0f, {40, 40}, {100, 40}, 0},
                      ClickCase{"DraggedAcrossTheButton", 1.0f, {22, 22}, {58, 58}, 0},
                      ClickCase{"SmallWobbleStillClicks", 1.0f, {40, 40}, {48, 40}, 1},
                      // A finger's jitter covers more pixels on a denser screen.
                      ClickCase{"FingerJitterOnADenseScreenStillClicks", 1.0f, {40, 40}, {55, 40}, 1, 2.5f},
                      ClickCase{"TheSameJitterAtTheBaselineIsADrag", 1.0f, {40, 40}, {55, 40}, 0},
                      ClickCase{"DraggedAcrossOnADenseScreen", 1.0f, {22, 22}, {58, 58}, 0, 2.5f}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace

#include "frontend/sdl/ui_pointer.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using frontend::sdl::PointerState;
using frontend::sdl::UiPointer;

engine::UiRect& placeRect(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2(0.0f);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// A 400 x 300 canvas with a button and a list 200 wide whose content is 600 wide.
class UiPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine_->scene();
        canvas_ = &scene.createObject("canvas");
        auto& canvasRect = canvas_->addComponent<engine::UiRect>();
        canvasRect.anchorMin = engine::Vec2(0.0f);
        canvasRect.anchorMax = engine::Vec2(1.0f);
        canvasRect.sizeDelta = engine::Vec2(0.0f);
        button_ = &scene.createObject("button", canvas_);
        placeRect(*button_, {10.0f, 10.0f}, {100.0f, 50.0f});
        button_->addComponent<engine::Button>();
        engine::SceneObject& list = scene.createObject("list", canvas_);
        placeRect(list, {150.0f, 100.0f}, {200.0f, 100.0f});
        scroll_ = &list.addComponent<engine::ScrollView>();
        engine::SceneObject& content = scene.createObject("content", &list);
        scroll_->content = engine::handleOf(placeRect(content, {0.0f, 0.0f}, {600.0f, 100.0f}));
        scene.wake(*canvas_);
        engine::layoutUi(*canvas_, {400.0f, 300.0f});
    }

    // One frame of the pointer at a canvas point (the screen has two pixels per unit).
    void frame(engine::Vec2 point, bool held, bool wentDown = false) {
        engine::InputSnapshot input;
        input.primaryWentDown = wentDown;
        input.primaryDownPosition = point * SCALE;
        pointer_.update({canvas_}, PointerState{held, point * SCALE}, input, SCALE);
        engine::layoutUi(*canvas_, {400.0f, 300.0f});
    }

    static constexpr float SCALE = 2.0f;
    test::TestEngine engine_;
    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* button_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    UiPointer pointer_;
};

TEST_F(UiPointerTest, AButtonLooksPressedWhileHeldOverIt) {
    frame({50.0f, 30.0f}, true, true);
    EXPECT_EQ(pointer_.pressedButton(), button_);
    // Slid off: no longer pressed; back on: pressed again.
    frame({300.0f, 280.0f}, true);
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
    frame({60.0f, 20.0f}, true);
    EXPECT_EQ(pointer_.pressedButton(), button_);
    frame({60.0f, 20.0f}, false);
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
}

TEST_F(UiPointerTest, APressThatBeganElsewhereDoesNotPressTheButton) {
    frame({300.0f, 280.0f}, true, true);
    frame({50.0f, 30.0f}, true);
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
}

TEST_F(UiPointerTest, ABlockedButtonIsNeverPressed) {
    button_->getComponent<engine::Button>()->clickable = false;
    frame({50.0f, 30.0f}, true, true);
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
}

TEST_F(UiPointerTest, DraggingTheListMovesItsContentWithTheFinger) {
    frame({300.0f, 150.0f}, true, true);
    // Less than the threshold: still a press, nothing scrolls.
    frame({295.0f, 150.0f}, true);
    EXPECT_EQ(scroll_->horizontalNormalizedPosition, 0.0f);
    // 200 units to the left over 400 units of overflow: halfway.
    frame({100.0f, 150.0f}, true);
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition, 0.5f, 1e-5f);
    // Past the end it stops at the end.
    frame({-600.0f, 150.0f}, true);
    EXPECT_EQ(scroll_->horizontalNormalizedPosition, 1.0f);
    frame({-600.0f, 150.0f}, false);
    // A new drag starts from where the list is.
    frame({200.0f, 150.0f}, true, true);
    frame({300.0f, 150.0f}, true);
    EXPECT_NEAR(scroll_->horizontalNormalizedPosition, 0.75f, 1e-5f);
}

TEST_F(UiPointerTest, AHiddenListIsNotDragged) {
    scroll_->object().setActive(false);
    frame({300.0f, 150.0f}, true, true);
    frame({100.0f, 150.0f}, true);
    EXPECT_EQ(scroll_->horizontalNormalizedPosition, 0.0f);
}

}  // namespace

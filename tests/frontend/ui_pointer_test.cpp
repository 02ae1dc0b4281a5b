/*
 * Plays presses and drags frame by frame on a small canvas and checks which button looks pressed.
 * Each frame shows the input to the UiPointer first, then runs the engine on the same input, then
 * lays the canvas out again. The pointer therefore sees the list as the frame before left it, and
 * a drag the engine begins in one frame can take the press away only in the next.
 */
#include "frontend/ui_pointer.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using frontend::PointerState;
using frontend::UiPointer;

// With anchors and pivot all at zero, the position is a plain offset from the parent's corner, so
// the tests' points can be read off the numbers given here.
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
        // Anchors from 0 to 1 with no extra size make the canvas fill whatever size layoutUi is
        // given.
        canvasRect.anchorMin = engine::Vec2(0.0f);
        canvasRect.anchorMax = engine::Vec2(1.0f);
        canvasRect.sizeDelta = engine::Vec2(0.0f);
        button_ = &scene.createObject("button", canvas_);
        // Covers (10, 10) to (110, 60) on the canvas.
        placeRect(*button_, {10.0f, 10.0f}, {100.0f, 50.0f});
        button_->addComponent<engine::Button>();
        engine::SceneObject& list = scene.createObject("list", canvas_);
        placeRect(list, {150.0f, 100.0f}, {200.0f, 100.0f});
        scroll_ = &list.addComponent<engine::ScrollView>();
        engine::SceneObject& content = scene.createObject("content", &list);
        // The view shows 200 of the content's 600 units, which leaves 400 to scroll.
        scroll_->content = engine::handleOf(placeRect(content, {0.0f, 0.0f}, {600.0f, 100.0f}));
        item_ = &scene.createObject("item", &content);
        placeRect(*item_, {20.0f, 20.0f}, {60.0f, 60.0f});
        item_->addComponent<engine::Button>();
        scene.wake(*canvas_);
        // frame() sends pixels, so the engine needs the same scale as the pointer gets, or the two
        // would find different objects under one point.
        engine_->setUiScale(SCALE);
        engine::layoutUi(*canvas_, {400.0f, 300.0f});
    }

    // One frame of the pointer at a canvas point (the screen has two pixels per unit), read by
    // the pointer's looks and then, as in the window, by the engine's frame.
    void frame(engine::Vec2 point, bool held, bool wentDown = false) {
        engine::InputSnapshot input;
        input.primaryWentDown = wentDown;
        input.primaryDownPosition = point * SCALE;
        // Every frame that is not held counts as a release, so such a frame should directly follow
        // a held one.
        input.primaryWentUp = !held;
        input.primaryUpPosition = point * SCALE;
        input.primaryHeld = held;
        input.primaryPosition = point * SCALE;
        // Comes before the engine's frame: a press that catches a gliding list must be seen while
        // the list still glides.
        pointer_.update({canvas_}, PointerState{held, point * SCALE}, input, SCALE);
        engine_->setInput(input);
        engine_->frame(1.0f / 60.0f);
        engine::layoutUi(*canvas_, {400.0f, 300.0f});
    }

    static constexpr float SCALE = 2.0f;
    test::TestEngine engine_;
    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* button_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    // A button inside the list's content, at (170, 120) to (230, 180) while the list is at its start.
    engine::SceneObject* item_ = nullptr;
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

TEST_F(UiPointerTest, DraggingTheListTakesThePressFromTheButtonUnderIt) {
    // The centre of the item, which lies inside the list, so the press could belong to either.
    frame({200.0f, 150.0f}, true, true);
    EXPECT_EQ(pointer_.pressedButton(), item_);
    // Five units, or ten pixels on the screen.
    frame({195.0f, 150.0f}, true);
    EXPECT_EQ(pointer_.pressedButton(), item_) << "a wobble below the threshold is still a press";
    frame({100.0f, 150.0f}, true);
    // The item has come along under the finger, but the press went to the list.
    frame({90.0f, 150.0f}, true);
    ASSERT_TRUE(scroll_->dragging());
    // The item is still under the finger, so the missing press comes from the drag and not from
    // having slid off the button.
    ASSERT_TRUE(item_->getComponent<engine::UiRect>()->contains({90.0f, 150.0f}));
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
}

TEST_F(UiPointerTest, APressThatCatchesAGlidingListPressesNoButton) {
    // On the list but right of the item, which ends at 230. Two steps of 12 units and a release
    // while moving leave the list gliding.
    frame({330.0f, 150.0f}, true, true);
    frame({318.0f, 150.0f}, true);
    frame({306.0f, 150.0f}, false);
    ASSERT_TRUE(scroll_->gliding());
    // Read only after the glide has begun, since the item has moved along with the content.
    const engine::Vec2 onItem = item_->getComponent<engine::UiRect>()->centre();
    frame(onItem, true, true);
    EXPECT_EQ(pointer_.pressedButton(), nullptr);
    EXPECT_FALSE(scroll_->gliding());
}

}  // namespace

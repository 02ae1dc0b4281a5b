#include "engine/engine.h"
#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A 400 x 300 canvas (one pixel a unit) with a list 200 wide whose content is 600 wide, so the
// content can slide by 400 units, and a button inside the content.
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    static constexpr float OVERFLOW = 400.0f;

    void SetUp() override {
        engine::Scene& scene = engine_->scene();
        engine::SceneObject& canvas = scene.createObject("canvas");
        auto& canvasRect = canvas.addComponent<engine::UiRect>();
        canvasRect.anchorMin = engine::Vec2(0.0f);
        canvasRect.anchorMax = engine::Vec2(1.0f);
        canvasRect.sizeDelta = engine::Vec2(0.0f);
        engine::SceneObject& list = scene.createObject("list", &canvas);
        place(list, {150.0f, 100.0f}, {200.0f, 100.0f});
        scroll_ = &list.addComponent<engine::ScrollView>();
        engine::SceneObject& content = scene.createObject("content", &list);
        scroll_->content = engine::handleOf(place(content, {0.0f, 0.0f}, {600.0f, 100.0f}));
        engine::SceneObject& button = scene.createObject("button", &content);
        place(button, {200.0f, 10.0f}, {80.0f, 80.0f});
        button.addComponent<engine::Button>().addClickHandler([this] { ++clicks_; });
        scene.wake(canvas);
        engine_->setCanvas(canvas, {400.0f, 300.0f});
        engine::layoutUi(canvas, {400.0f, 300.0f});
    }

    static engine::UiRect& place(engine::SceneObject& object, engine::Vec2 position, engine::Vec2 size) {
        auto& rect = object.addComponent<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2(0.0f);
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    void run(const engine::InputSnapshot& input, float dt = DT) {
        engine_->setInput(input);
        engine_->frame(dt);
    }
    void press(engine::Vec2 at, float dt = DT) {
        engine::InputSnapshot input;
        input.primaryWentDown = true;
        input.primaryDownPosition = at;
        input.primaryHeld = true;
        input.primaryPosition = at;
        run(input, dt);
    }
    void hold(engine::Vec2 at, float dt = DT) {
        engine::InputSnapshot input;
        input.primaryHeld = true;
        input.primaryPosition = at;
        run(input, dt);
    }
    void release(engine::Vec2 at, float dt = DT) {
        engine::InputSnapshot input;
        input.primaryWentUp = true;
        input.primaryUpPosition = at;
        run(input, dt);
    }
    // A drag of `distance` units along x at an even pace over `frames` frames of `dt`, the finger
    // lifting in the last.
    void drag(float fromX, float distance, int frames, float dt = DT) {
        press({fromX, 150.0f}, dt);
        for (int i = 1; i < frames; ++i) {
            hold({fromX + distance * static_cast<float>(i) / static_cast<float>(frames), 150.0f}, dt);
        }
        release({fromX + distance, 150.0f}, dt);
    }
    // Frames without input until the list rests; the frames it took.
    int settle(float dt = DT, int limit = 6000) {
        int frames = 0;
        while (scroll_->gliding() && frames < limit) {
            run({}, dt);
            ++frames;
        }
        return frames;
    }
    float position() const { return scroll_->horizontalNormalizedPosition; }

    test::TestEngine engine_;
    engine::ScrollView* scroll_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerOnceItPassesTheThreshold) {
    press({300.0f, 150.0f});
    hold({295.0f, 150.0f});
    EXPECT_EQ(position(), 0.0f) << "less than the threshold: still a press";
    EXPECT_FALSE(scroll_->dragging());
    // 200 units to the left over 400 units of room: halfway.
    hold({100.0f, 150.0f});
    EXPECT_TRUE(scroll_->dragging());
    EXPECT_NEAR(position(), 0.5f, 1e-5f);
    hold({-600.0f, 150.0f});
    EXPECT_EQ(position(), 1.0f) << "past the end it stops at the end";
    release({-600.0f, 150.0f});
    run({});
    EXPECT_FALSE(scroll_->gliding()) << "a fling into the end it stands at goes no further";
    EXPECT_EQ(position(), 1.0f);
    // A new drag starts from where the list is.
    press({200.0f, 150.0f});
    hold({300.0f, 150.0f});
    EXPECT_NEAR(position(), 0.75f, 1e-5f);
}

TEST_F(ScrollViewTest, AFlingCarriesTheListFurtherThanTheDragAndComesToRestWithinTheEnds) {
    // 120 units in a tenth of a second: 1200 units a second at the release.
    drag(340.0f, -120.0f, 6);
    const float dragged = 120.0f / OVERFLOW;
    EXPECT_NEAR(position(), dragged, 1e-5f) << "the glide starts in the frame after the release";
    ASSERT_TRUE(scroll_->gliding());
    EXPECT_NEAR(scroll_->glideSpeed(), 1200.0f, 1.0f);
    const int frames = settle();
    // Speed times the deceleration time: 600 units more than the finger went, clamped at the end.
    EXPECT_EQ(position(), 1.0f);
    EXPECT_LT(frames, 60) << "it meets the end well within a second";
    EXPECT_FALSE(scroll_->gliding());

    // From the right end, a gentler fling to the left comes to rest inside the list.
    drag(160.0f, 40.0f, 8);
    const float start = position();
    settle();
    EXPECT_LT(position(), start);
    EXPECT_GT(position(), 0.0f);
    EXPECT_NEAR(1.0f - position(), (40.0f + 300.0f * 0.5f) / OVERFLOW, 0.02f)
        << "the drag, and the release speed (300 a second) times the deceleration time";
}

TEST_F(ScrollViewTest, TheGlideIsTheSameAtAnyFrameRate) {
    float rested[2] = {};
    const int framesPerSecond[2] = {30, 150};
    for (int i = 0; i < 2; ++i) {
        scroll_->horizontalNormalizedPosition = 0.0f;
        const float dt = 1.0f / static_cast<float>(framesPerSecond[i]);
        // 50 units in a tenth of a second at either rate, then the glide.
        drag(340.0f, -50.0f, framesPerSecond[i] / 10, dt);
        settle(dt);
        rested[i] = position();
    }
    EXPECT_NEAR(rested[0], rested[1], 0.01f);
    EXPECT_NEAR(rested[0], (50.0f + 500.0f * 0.5f) / OVERFLOW, 0.02f);
}

TEST_F(ScrollViewTest, AFingerThatStopsBeforeLiftingLetsGoOfAListAtRest) {
    press({340.0f, 150.0f});
    for (int i = 1; i <= 6; ++i) {
        hold({340.0f - 20.0f * static_cast<float>(i), 150.0f});
    }
    for (int i = 0; i < 12; ++i) {
        hold({220.0f, 150.0f});
    }
    release({220.0f, 150.0f});
    EXPECT_FALSE(scroll_->gliding());
    EXPECT_NEAR(position(), 120.0f / OVERFLOW, 1e-5f);
}

TEST_F(ScrollViewTest, APressOnAGlidingListStopsItAndClicksNothing) {
    drag(340.0f, -60.0f, 6);
    ASSERT_TRUE(scroll_->gliding());
    engine::layoutUi(*engine_->canvas(), engine_->canvasSize());
    // The button has slid; press where it is now.
    const engine::Vec2 onButton = scroll_->content->object().child(0).getComponent<engine::UiRect>()->centre();
    press(onButton);
    const float caught = position();
    release(onButton);
    EXPECT_FALSE(scroll_->gliding());
    EXPECT_EQ(position(), caught) << "caught where the press found it";
    EXPECT_EQ(clicks_, 0);
    // The list at rest: the same press and release is a click.
    press(onButton);
    release(onButton);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollViewTest, AListHiddenMidGlideShowsAgainAtRest) {
    drag(340.0f, -60.0f, 6);
    ASSERT_TRUE(scroll_->gliding());
    scroll_->object().setActive(false);
    run({});
    scroll_->object().setActive(true);
    const float shown = position();
    run({});
    EXPECT_FALSE(scroll_->gliding());
    EXPECT_EQ(position(), shown);
}

TEST_F(ScrollViewTest, AHiddenListIsNotDragged) {
    scroll_->object().setActive(false);
    drag(300.0f, -200.0f, 4);
    EXPECT_EQ(position(), 0.0f);
}

struct JitterCase {
    const char* name;
    float density;
    float jitter;
    bool drags;
};

class ScrollJitter : public ::testing::TestWithParam<JitterCase> {};

// A finger resting on a level button wobbles by more pixels on a denser screen; below the
// threshold there the list stays still and the press can still be a click.
TEST_P(ScrollJitter, TheDragThresholdGrowsWithTheDisplayDensity) {
    test::TestEngine e;
    engine::SceneObject& list = e->scene().createObject("list");
    auto& rect = list.addComponent<engine::UiRect>();
    rect.laidOutSize = {200.0f, 100.0f};
    auto& scroll = list.addComponent<engine::ScrollView>();
    engine::SceneObject& content = e->scene().createObject("content", &list);
    auto& contentRect = content.addComponent<engine::UiRect>();
    contentRect.laidOutSize = {600.0f, 100.0f};
    scroll.content = engine::handleOf(contentRect);
    e->scene().wake(list);
    e->setDisplayDensity(GetParam().density);
    engine::InputSnapshot input;
    input.primaryWentDown = true;
    input.primaryDownPosition = input.primaryPosition = {100.0f, 50.0f};
    input.primaryHeld = true;
    e->setInput(input);
    e->frame(1.0f / 60.0f);
    input = {};
    input.primaryHeld = true;
    input.primaryPosition = {100.0f - GetParam().jitter, 50.0f};
    e->setInput(input);
    e->frame(1.0f / 60.0f);
    EXPECT_EQ(scroll.dragging(), GetParam().drags);
    EXPECT_EQ(scroll.horizontalNormalizedPosition > 0.0f, GetParam().drags);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollJitter,
                         ::testing::Values(JitterCase{"baselineWobble", 1.0f, 8.0f, false},
                                           JitterCase{"baselineDrag", 1.0f, 15.0f, true},
                                           JitterCase{"denseWobble", 2.5f, 15.0f, false},
                                           JitterCase{"denseDrag", 2.5f, 40.0f, true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

/*
 * Moves a focus among the buttons of the screen in front by direction keys, and clicks the focused
 * one on select. Each update finds the front group, starts the focus afresh if that group changed,
 * applies the frame's input, and clicks last. Between frames the group, the focused button and
 * whether the focus shows are kept; a button's own focused flag is set only through setFocus.
 */
#include "screens/focus_navigation.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "screens/panel_transition.h"

#include <algorithm>

namespace screens {

namespace {

bool pressable(const engine::Button* button) {
    return button != nullptr && button->clickable && button->enabled() && button->object().activeInHierarchy();
}

// Looks at the first count entries only, so count must not exceed the list's size; null when none
// of them can be pressed.
engine::Button* lastPressable(const std::vector<engine::Handle<engine::Button>>& buttons, std::size_t count) {
    engine::Button* last = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::Button* button = buttons[i].get(); pressable(button)) {
            last = button;
        }
    }
    return last;
}

const engine::UiRect* rectOf(const engine::Button& button) { return button.object().getComponent<engine::UiRect>(); }

}  // namespace

// No group is in front during a panel transition or under an active cover. Otherwise the first
// active screen wins, so the order of groups decides between two that are active together.
std::optional<std::size_t> FocusNavigation::groupInFront() const {
    if (const auto* transition = panelTransition.get(); transition != nullptr && transition->anyTransitionPlaying()) {
        return std::nullopt;
    }
    const bool covered = std::any_of(covers.begin(), covers.end(), [](const engine::Handle<engine::SceneObject>& cover) {
        const engine::SceneObject* object = cover.get();
        return object != nullptr && object->activeInHierarchy();
    });
    if (covered) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const engine::SceneObject* screen = groups[i].screen.get();
        if (screen != nullptr && screen->activeInHierarchy()) {
            return i;
        }
    }
    return std::nullopt;
}

engine::Button* FocusNavigation::startButton(const FocusGroup& group) const {
    if (engine::Button* start = group.startAt.get(); pressable(start)) {
        return start;
    }
    // A startWithin of 0 means the whole list. With 10 buttons, startWithin 4 and only the first
    // three pressable, the focus starts on index 2.
    const std::size_t all = group.buttons.size();
    const std::size_t within = group.startWithin > 0 ? std::min(group.startWithin, all) : all;
    return lastPressable(group.buttons, within);
}

engine::Button* FocusNavigation::neighbour(const FocusGroup& group, engine::Button& from, int step) const {
    const auto at = std::find_if(group.buttons.begin(), group.buttons.end(),
                                 [&from](const engine::Handle<engine::Button>& handle) { return handle.get() == &from; });
    // A button outside the group's list has no neighbours, so the focus goes to the group's start.
    if (at == group.buttons.end()) {
        return startButton(group);
    }
    auto index = static_cast<std::ptrdiff_t>(at - group.buttons.begin());
    const auto count = static_cast<std::ptrdiff_t>(group.buttons.size());
    // The ends stop the focus: a held key never runs it round to the other end of a long list.
    for (index += step; index >= 0 && index < count; index += step) {
        if (engine::Button* button = group.buttons[static_cast<std::size_t>(index)].get(); pressable(button)) {
            return button;
        }
    }
    return &from;
}

void FocusNavigation::scrollIntoView(const FocusGroup& group, const engine::Button& button) {
    engine::ScrollView* scroll = group.scroll.get();
    engine::SceneObject* canvas = engine().canvas();
    if (scroll == nullptr || canvas == nullptr) {
        return;
    }
    // The rectangles read below are layout results, so the layout has to run first.
    engine::layoutUi(*canvas, engine().canvasSize());
    const engine::UiRect* view = scroll->object().getComponent<engine::UiRect>();
    const engine::UiRect* content = scroll->content.get();
    const engine::UiRect* rect = rectOf(button);
    if (view == nullptr || content == nullptr || rect == nullptr) {
        return;
    }
    const float overflow = content->laidOutSize.x - view->laidOutSize.x;
    // Content that fits has nothing to scroll, and this also keeps the division below from a zero
    // overflow.
    if (overflow <= 0.0f) {
        return;
    }
    const float left = rect->laidOutOrigin.x - view->laidOutOrigin.x;
    const float right = left + rect->laidOutSize.x;
    if (left >= 0.0f && right <= view->laidOutSize.x) {
        return;
    }
    // Out of view: the list moves to show the control in its middle.
    const float shown = scroll->horizontalNormalizedPosition * overflow;
    // Left and right already include the current scroll, so shown is added back. View 400, content
    // 1000, position 0.5: shown is 300; a button from 420 to 520 has its middle at 770, giving
    // (770 - 200) / 600 = 0.95.
    const float middle = shown + (left + right) * 0.5f;
    scroll->horizontalNormalizedPosition = std::clamp((middle - view->laidOutSize.x * 0.5f) / overflow, 0.0f, 1.0f);
}

void FocusNavigation::setFocus(engine::Button* button) {
    if (engine::Button* old = focused_.get(); old != nullptr && old != button) {
        old->focused = false;
    }
    focused_ = button != nullptr ? engine::handleOf(*button) : engine::Handle<engine::Button>{};
    if (button != nullptr) {
        // Copies shown_, so calling this again with the same button brings its highlight up to
        // date.
        button->focused = shown_;
    }
}

void FocusNavigation::update(float dt) {
    (void)dt;
    const engine::InputSnapshot& input = engine().input();
    const std::optional<std::size_t> front = groupInFront();
    if (front != group_) {
        group_ = front;
        setFocus(front ? startButton(groups[*front]) : nullptr);
    }
    // A pointer press hides the highlight but keeps the focused button, so the next key shows it
    // there again.
    if (input.primaryWentDown) {
        shown_ = false;
    }
    if (!group_) {
        return;
    }
    const FocusGroup& group = groups[*group_];
    engine::Button* focused = focused_.get();
    if (!pressable(focused)) {
        focused = startButton(group);
    }
    // Opposite keys cancel to 0, yet still count as keyed and show the focus.
    const int step = (input.leftWentDown || input.upWentDown ? -1 : 0) + (input.rightWentDown || input.downWentDown ? 1 : 0);
    const bool keyed = input.leftWentDown || input.rightWentDown || input.upWentDown || input.downWentDown;
    if (focused != nullptr && (keyed || input.selectWentDown)) {
        // The first key only shows where the focus is; the next ones move it.
        if (shown_ && step != 0) {
            focused = neighbour(group, *focused, step);
        }
        shown_ = true;
        scrollIntoView(group, *focused);
    }
    setFocus(focused);
    if (input.selectWentDown && pressable(focused)) {
        focused->click();
    }
}

}  // namespace screens

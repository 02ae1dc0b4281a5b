// A scroll view's drag and glide: the content follows the pointer while it is held, and a release
// while moving carries it on at the release speed, slowing exponentially until it rests or meets an end.
#include "engine/ui.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The release speed is measured over the pointer's last tenth of a second, so a finger that stops
// before it lifts lets go of a list at rest.
constexpr float VELOCITY_WINDOW = 0.1f;
// Slower than this (units per second) a glide has come to rest.
constexpr float REST_SPEED = 10.0f;

}  // namespace

void ScrollView::update(float dt) {
    clock_ += dt;
    // The glide moves first: a press this frame catches the list where this frame left it, and a
    // release this frame starts the glide in the next.
    if (!tracking_) {
        glide(dt);
    }
    const InputSnapshot& input = engine().input();
    const float scale = engine().uiScale();
    if (input.primaryWentDown) {
        const auto* view = object().getComponent<UiRect>();
        if (view != nullptr && view->contains(input.primaryDownPosition / scale)) {
            press(input.primaryDownPosition.x / scale);
        }
    }
    if (tracking_) {
        if (input.primaryHeld) {
            follow(input.primaryPosition.x / scale);
        } else if (input.primaryWentUp) {
            release(input.primaryUpPosition.x / scale);
        } else {
            // The pointer went away without a release (the window lost it): the list stays put.
            tracking_ = false;
            dragging_ = false;
        }
    }
}

void ScrollView::onDisable() {
    tracking_ = false;
    dragging_ = false;
    glideSpeed_ = 0.0f;
    samples_.clear();
}

void ScrollView::press(float x) {
    tracking_ = true;
    dragging_ = false;
    pressX_ = x;
    pressPosition_ = horizontalNormalizedPosition;
    glideSpeed_ = 0.0f;
    samples_.clear();
    remember(x);
}

void ScrollView::follow(float x) {
    remember(x);
    const float moved = x - pressX_;
    dragging_ = dragging_ || std::fabs(moved) * engine().uiScale() > engine().slopPixels(dragThreshold);
    const float room = overflow();
    if (dragging_ && room > 0.0f) {
        // The content follows the finger: dragging left shows more of its right end.
        horizontalNormalizedPosition = std::clamp(pressPosition_ - moved / room, 0.0f, 1.0f);
    }
}

void ScrollView::release(float x) {
    follow(x);
    tracking_ = false;
    if (dragging_ && samples_.size() >= 2) {
        const Sample& first = samples_.front();
        const Sample& last = samples_.back();
        const float span = last.time - first.time;
        const float pointerSpeed = span > 0.0f ? (last.x - first.x) / span : 0.0f;
        glideSpeed_ = std::clamp(-pointerSpeed, -maxGlideSpeed, maxGlideSpeed);
    }
    dragging_ = false;
    samples_.clear();
}

void ScrollView::glide(float dt) {
    const float room = overflow();
    if (glideSpeed_ == 0.0f || room <= 0.0f || decelerationTime <= 0.0f) {
        glideSpeed_ = 0.0f;
        return;
    }
    // The exact travel of an exponentially slowing motion, so every frame rate glides alike.
    const float decay = std::exp(-dt / decelerationTime);
    const float travelled = glideSpeed_ * decelerationTime * (1.0f - decay);
    glideSpeed_ *= decay;
    const float position = horizontalNormalizedPosition + travelled / room;
    horizontalNormalizedPosition = std::clamp(position, 0.0f, 1.0f);
    if (position <= 0.0f || position >= 1.0f || std::fabs(glideSpeed_) < REST_SPEED) {
        glideSpeed_ = 0.0f;
    }
}

float ScrollView::overflow() const {
    const auto* view = object().getComponent<UiRect>();
    const UiRect* list = content.get();
    return view != nullptr && list != nullptr ? std::max(0.0f, list->laidOutSize.x - view->laidOutSize.x) : 0.0f;
}

void ScrollView::remember(float x) {
    if (!samples_.empty() && samples_.back().time == clock_) {
        samples_.back().x = x;
    } else {
        samples_.push_back({clock_, x});
    }
    // Keep the newest sample older than the window as the measure's start.
    while (samples_.size() > 2 && samples_[1].time <= clock_ - VELOCITY_WINDOW) {
        samples_.erase(samples_.begin());
    }
}

}  // namespace engine

#include "frontend/sdl/frame_pacer.h"

#include <thread>

namespace frontend::sdl {

namespace {

constexpr double DEFAULT_RATE = 60.0;

}  // namespace

FramePacer::FramePacer(double refreshRate)
    : FramePacer(refreshRate, [] { return Clock::now(); }, [](Clock::time_point until) {
          std::this_thread::sleep_until(until);
      }) {}

FramePacer::FramePacer(double refreshRate, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : interval_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshRate > 0.0 ? refreshRate : DEFAULT_RATE)))),
      now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)) {}

void FramePacer::frameShown() {
    Clock::time_point now = now_();
    if (started_ && now < due_) {
        sleepUntil_(due_);
        now = due_;
    }
    // A frame late by more than a whole interval starts the count afresh: no burst of frames
    // afterwards to catch up.
    due_ = started_ && now - due_ < interval_ ? due_ + interval_ : now + interval_;
    started_ = true;
}

}  // namespace frontend::sdl

#pragma once
// Keeps a window to its display's rate when the swap does not wait for the display (Xvfb, VNC, a
// driver that ignores vertical sync): never more frames than the display can show, instead of a
// software rasteriser keeping every core busy drawing frames no one sees. Where the swap waits,
// the frames already come at the display's rate and the pacer never sleeps.

#include <chrono>
#include <functional>

namespace frontend::sdl {

class FramePacer final {
public:
    using Clock = std::chrono::steady_clock;

    // `refreshRate` in frames a second; 0 or less (unknown) counts as 60.
    explicit FramePacer(double refreshRate);
    // The same with a clock and a sleep of the caller's.
    FramePacer(double refreshRate, std::function<Clock::time_point()> now,
               std::function<void(Clock::time_point)> sleepUntil);

    // After each swap: waits out what is left of the frame's share of a second.
    void frameShown();

    Clock::duration interval() const { return interval_; }

private:
    Clock::duration interval_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    // When the next frame may be shown; none before the first.
    bool started_ = false;
    Clock::time_point due_{};
};

}  // namespace frontend::sdl

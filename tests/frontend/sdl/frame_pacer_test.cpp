#include "frontend/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using frontend::sdl::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// A clock that moves only when the pacer sleeps or a frame's work is done.
struct FakeTime {
    Clock::time_point now{};
    std::vector<Clock::duration> sleeps;

    FramePacer pacer(double rate) {
        return FramePacer(rate, [this] { return now; }, [this](Clock::time_point until) {
            sleeps.push_back(until - now);
            now = until;
        });
    }
};

struct PaceCase {
    const char* name;
    // How long drawing a frame takes, the swap returning at once.
    milliseconds work;
    // Frames a second at most, as the pacer keeps them.
    double expectedRate;
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, NeverShowsMoreFramesThanTheDisplay) {
    FakeTime time;
    FramePacer pacer = time.pacer(60.0);
    const Clock::time_point start = time.now;
    constexpr int FRAMES = 120;
    for (int frame = 0; frame < FRAMES; ++frame) {
        time.now += GetParam().work;
        pacer.frameShown();
    }
    const double seconds = std::chrono::duration<double>(time.now - start).count();
    EXPECT_NEAR(static_cast<double>(FRAMES - 1) / seconds, GetParam().expectedRate, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Work, FramePacerTest,
                         ::testing::Values(PaceCase{"instant", milliseconds(0), 60.0},
                                           PaceCase{"quick", milliseconds(5), 60.0},
                                           PaceCase{"slower_than_the_display", milliseconds(25), 40.0}),
                         [](const auto& row) { return std::string(row.param.name); });

// A frame that takes longer than the display's interval starts the count afresh, so the frames
// after it are not hurried out to catch up, and a slow frame is never slept after.
TEST(FramePacerStallTest, AStallIsNotMadeUpForAfterwards) {
    FakeTime time;
    FramePacer pacer = time.pacer(50.0);
    pacer.frameShown();
    time.now += milliseconds(300);
    pacer.frameShown();
    EXPECT_TRUE(time.sleeps.empty());
    time.now += milliseconds(2);
    pacer.frameShown();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], milliseconds(18));
}

TEST(FramePacerStallTest, AnUnknownRateCountsAsSixty) {
    FakeTime time;
    EXPECT_EQ(time.pacer(0.0).interval(), std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0)));
}

}  // namespace

// Drawing on demand: a still screen draws nothing, what moves only to please the eye (the
// drifting stars) is drawn at most every second frame of a 60 Hz display and not at all under
// reduced motion, and a change the player makes is drawn in the frame it happens.
#include "frontend/frame_step.h"
#include "frontend/gl/renderer.h"
#include "frontend/sdl/gl_window.h"
#include "frontend/sdl/ttf_text_rasterizer.h"

#include "engine/engine.h"
#include "scene/game_scene.h"
#include "support/game_harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;
// Long past the lobby's first fades and the programs' first frames.
constexpr int SETTLING_FRAMES = 240;

class RendererOnDemandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        window_ = frontend::sdl::GlWindow::open({"on demand", WIDTH, HEIGHT}, h_.engine().log(), error);
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = frontend::gl::Renderer::create(
            window_->profile(), std::make_unique<frontend::sdl::TtfTextRasterizer>(h_.engine().log()),
            h_.engine().log(), error);
        ASSERT_NE(renderer_, nullptr) << error;
        frontend::FrameHooks hooks;
        hooks.framedObject = scene::PLATFORM_OBJECT;
        step_ = std::make_unique<frontend::FrameStep>(h_.engine(), *renderer_, hooks);
        step_->setDrawOnDemand(true);
    }
    void TearDown() override {
        step_.reset();
        renderer_.reset();
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Whether each of `count` frames was drawn, the first one with `input`.
    std::vector<bool> frames(int count, engine::InputSnapshot input = {}) {
        std::vector<bool> drawn;
        for (int i = 0; i < count; ++i) {
            frontend::FrameScreen screen;
            screen.pixels = {static_cast<float>(WIDTH), static_cast<float>(HEIGHT)};
            screen.windowSize = screen.pixels;
            drawn.push_back(step_->run(screen, i == 0 ? input : engine::InputSnapshot{}, {}, frame_++,
                                       test::GameHarness::DT).drawn);
        }
        return drawn;
    }

    static int countDrawn(const std::vector<bool>& drawn) {
        int count = 0;
        for (const bool frame : drawn) {
            count += frame ? 1 : 0;
        }
        return count;
    }

    test::GameHarness h_;
    std::unique_ptr<frontend::sdl::GlWindow> window_;
    std::unique_ptr<frontend::gl::Renderer> renderer_;
    std::unique_ptr<frontend::FrameStep> step_;
    std::uint64_t frame_ = 0;
};

TEST_F(RendererOnDemandTest, TheStillLobbyUnderReducedMotionDrawsNothingUntilTheKeysMoveTheRing) {
    h_.engine().setReducedMotion(true);
    const std::vector<bool> settling = frames(SETTLING_FRAMES);
    ASSERT_TRUE(settling.front()) << "the first frame is always drawn";

    EXPECT_EQ(countDrawn(frames(120)), 0);

    engine::InputSnapshot key;
    key.rightWentDown = true;
    const std::vector<bool> after = frames(60, key);
    EXPECT_TRUE(after.front()) << "the ring's move is drawn in its own frame";
    // The frame after a change lays the interface out as it now stands; then nothing moves.
    EXPECT_LE(countDrawn(after), 3);
    EXPECT_EQ(countDrawn(frames(60)), 0);
}

TEST_F(RendererOnDemandTest, TheDriftingStarsAloneAreDrawnEverySecondFrame) {
    frames(SETTLING_FRAMES);

    const std::vector<bool> drawn = frames(120);

    EXPECT_EQ(countDrawn(drawn), 60);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_FALSE(drawn[i] && drawn[i - 1]) << "frames " << i - 1 << " and " << i << " both drawn";
    }
}

TEST_F(RendererOnDemandTest, AScreenDrawnEveryFrameWhenNotOnDemand) {
    step_->setDrawOnDemand(false);
    h_.engine().setReducedMotion(true);
    frames(SETTLING_FRAMES);

    EXPECT_EQ(countDrawn(frames(30)), 30);
}

}  // namespace

// The board's meshes and shadows: the programs made ready before the board shows (each drawn with
// once over no pixel, or, where one does not build, said once in the log and left out), and the
// shadows' field drawn ahead of the frame.
#include "frontend/gl/mesh_pass.h"
#include "frontend/gl/scene_look.h"
#include "frontend/sdl/gl_window.h"

#include "engine/mesh_renderer.h"

#include "engine/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SIZE = 64;
constexpr std::array<unsigned char, 4> CLEAR = {30, 60, 90, 255};

class MeshPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        log_.addSink([this](std::string_view line) { lines_.emplace_back(line); });
        std::string error;
        window_ = frontend::sdl::GlWindow::open({"warm-up", SIZE, SIZE}, log_, error);
        ASSERT_NE(window_, nullptr) << error;
        lines_.clear();
        glViewport(0, 0, SIZE, SIZE);
        glClearColor(CLEAR[0] / 255.0f, CLEAR[1] / 255.0f, CLEAR[2] / 255.0f, 1.0f);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void TearDown() override {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Warms the pass up to the end; how many steps it took.
    static int warmUpFully(frontend::gl::MeshPass& pass, frontend::gl::DrawStats& stats) {
        int steps = 0;
        // Far more than a pass has programs: a warm-up that never ends fails here, not by hanging.
        while (steps < 100 && pass.warmUp(glm::vec2(SIZE), stats)) {
            ++steps;
        }
        return steps;
    }

    std::vector<unsigned char> pixels() const {
        std::vector<unsigned char> read(static_cast<std::size_t>(SIZE * SIZE * 4));
        glFinish();
        glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        return read;
    }

    static std::vector<unsigned char> pixelsOfClear() {
        std::vector<unsigned char> clear;
        for (int i = 0; i < SIZE * SIZE; ++i) {
            clear.insert(clear.end(), CLEAR.begin(), CLEAR.end());
        }
        return clear;
    }

    // The lines saying that the program of that name did not build.
    int saidOf(const std::string& name) const {
        int said = 0;
        for (const std::string& line : lines_) {
            for (const char* part : {" vertex shader: ", " fragment shader: ", " program: "}) {
                said += line.starts_with("renderer: " + name + part) ? 1 : 0;
            }
        }
        return said;
    }

    engine::Log log_;
    std::vector<std::string> lines_;
    std::unique_ptr<frontend::sdl::GlWindow> window_;
};

TEST_F(MeshPassTest, DrawsWithEveryProgramOnceAndLeavesEveryPixelAsItWas) {
    frontend::gl::MeshPass pass(window_->profile(), log_);
    frontend::gl::DrawStats stats;
    const std::vector<unsigned char> before = pixels();

    const int steps = warmUpFully(pass, stats);

    EXPECT_GT(steps, 1);
    EXPECT_LT(steps, 100);
    EXPECT_EQ(stats.programsWarmed, steps);
    EXPECT_EQ(stats.drawCalls, steps);
    EXPECT_EQ(stats.meshInstances, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixels(), before);
    EXPECT_TRUE(lines_.empty()) << lines_.front();
    // Once done, it stays done.
    EXPECT_FALSE(pass.warmUp(glm::vec2(SIZE), stats));
    EXPECT_EQ(stats.programsWarmed, steps);
}

TEST_F(MeshPassTest, AProgramThatDoesNotBuildIsSaidOnceAndNothingIsDrawnWithIt) {
    // Shaders written for the other kind of context do not compile on this one.
    const frontend::gl::GlProfile other = window_->profile() == frontend::gl::GlProfile::Es30
                                              ? frontend::gl::GlProfile::Core33
                                              : frontend::gl::GlProfile::Es30;
    frontend::gl::MeshPass pass(other, log_);
    frontend::gl::DrawStats stats;
    const std::vector<unsigned char> before = pixels();

    const int steps = warmUpFully(pass, stats);

    EXPECT_GT(steps, 1);
    EXPECT_LT(steps, 100);
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(pixels(), before);
    // The mesh program and the shadows' field, each in one line; the shadows' own program is not
    // built without the field it reads, as when the board draws its shadows.
    EXPECT_EQ(saidOf("mesh"), 1);
    EXPECT_EQ(saidOf("shadow field"), 1);
    EXPECT_EQ(saidOf("shadow"), 0);
    EXPECT_EQ(lines_.size(), 2u);

    // The board's first frame tries none of them again, and draws no cube.
    frontend::gl::DrawList list;
    list.meshes.push_back({engine::MESH_BEVEL_CUBE, glm::mat4(1.0f), {0.9f, 0.8f, 0.7f, 1.0f}, false});
    const frontend::gl::ViewFit fit = frontend::gl::fitBox({{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, false}, 1.0f);
    const frontend::gl::BoardView view = frontend::gl::makeBoardView(fit, {}, 1.0f, SIZE);
    pass.draw(list, view, frontend::gl::sceneLookFor({0.1f, 0.12f, 0.26f, 1.0f}), glm::vec2(SIZE), stats);
    EXPECT_EQ(lines_.size(), 2u);
    EXPECT_EQ(stats.drawCalls, 0);
}

TEST_F(MeshPassTest, TheShadowsFieldDrawnAheadOfTheFrameLeavesItsStateAndShowsInItsDraw) {
    frontend::gl::DrawList list;
    // A cube standing above the ground, with its shadow below it.
    list.meshes.push_back({engine::MESH_BEVEL_CUBE, glm::mat4(1.0f), {0.9f, 0.8f, 0.7f, 1.0f}, false});
    const frontend::gl::ViewFit fit = frontend::gl::fitBox({{-3.0f, -3.0f, -3.0f}, {3.0f, 1.0f, 3.0f}, false}, 1.0f);
    const frontend::gl::BoardView view = frontend::gl::makeBoardView(fit, {}, 1.0f, SIZE);
    const frontend::gl::SceneLook look = frontend::gl::sceneLookFor({0.1f, 0.12f, 0.26f, 1.0f});
    const auto drawFrame = [&](bool withShadows) {
        frontend::gl::MeshPass pass(window_->profile(), log_);
        frontend::gl::DrawStats stats;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (withShadows) {
            GLint framebuffer = -1;
            GLint viewport[4] = {};
            pass.prepareShadows(list, view, look, glm::vec2(SIZE), stats);
            // What the frame draws next (the backdrop, the interface) blends and targets as before.
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
            glGetIntegerv(GL_VIEWPORT, viewport);
            EXPECT_EQ(framebuffer, 0);
            EXPECT_EQ(viewport[2], SIZE);
            EXPECT_EQ(viewport[3], SIZE);
            GLint equation = 0;
            glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
            EXPECT_EQ(equation, GL_FUNC_ADD);
            EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
            EXPECT_EQ(pixels(), std::vector<unsigned char>(pixelsOfClear()));
        }
        pass.draw(list, view, look, glm::vec2(SIZE), stats);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels();
    };

    const std::vector<unsigned char> plain = drawFrame(false);
    const std::vector<unsigned char> shadowed = drawFrame(true);

    // The shadow only darkens: no pixel is lighter, and some are darker.
    std::size_t darker = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_LE(shadowed[i], plain[i]) << "at byte " << i;
        darker += shadowed[i] < plain[i] ? 1u : 0u;
    }
    EXPECT_GT(darker, 0u);
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

}  // namespace

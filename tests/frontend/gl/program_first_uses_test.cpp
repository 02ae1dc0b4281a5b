// How many programs may be drawn with for the first time while a limit is in force, and what a
// program that is held back or does not build does under one.
#include "frontend/gl/program_first_uses.h"
#include "frontend/gl/shader_program.h"
#include "frontend/sdl/gl_window.h"

#include "engine/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using frontend::gl::ProgramFirstUses;

// One limit, how many times admit() is asked under it, and what the counts must then say. heldBack
// is true only where a request was refused, not where the limit was merely reached.
struct LimitCase {
    const char* name;
    int limit;
    int asked;
    int admitted;
    bool heldBack;
};

// With a limit of 1 and three requests, the first passes and two are refused: admitted 1, held
// back. With one request the limit is used up but nobody is refused, so heldBack stays false.
const LimitCase LIMITS[] = {
    {"none let through", 0, 3, 0, true},
    {"one of three", 1, 3, 1, true},
    {"one of one", 1, 1, 1, false},
    {"nothing asked", 1, 0, 0, false},
    {"all of many", ProgramFirstUses::UNLIMITED, 5, 5, false},
};

TEST(ProgramFirstUsesTest, LetsThroughUpToItsLimitAndSaysWhetherItTurnedOneAway) {
    for (const LimitCase& row : LIMITS) {
        // admit() is static and counts against the object in force, so this must be a named local
        // that lives through the loop. Each row makes a new one, and its counts start from zero.
        const ProgramFirstUses uses(row.limit);
        int letThrough = 0;
        for (int i = 0; i < row.asked; ++i) {
            letThrough += ProgramFirstUses::admit() ? 1 : 0;
        }
        EXPECT_EQ(letThrough, row.admitted) << row.name;
        EXPECT_EQ(uses.admitted(), row.admitted) << row.name;
        EXPECT_EQ(uses.heldBack(), row.heldBack) << row.name;
    }
}

// With none in force, admit() lets the request through, and outer does not count it later. The
// refusal under inner is charged to inner alone, so outer still has its one turn: the next request
// passes and the one after is refused.
TEST(ProgramFirstUsesTest, TheOneInForceCountsAndTheOneBeforeItReturnsWhenItEnds) {
    EXPECT_TRUE(ProgramFirstUses::admit());
    const ProgramFirstUses outer(1);
    {
        const ProgramFirstUses inner(0);
        EXPECT_FALSE(ProgramFirstUses::admit());
        EXPECT_TRUE(inner.heldBack());
    }
    EXPECT_FALSE(outer.heldBack());
    EXPECT_TRUE(ProgramFirstUses::admit());
    EXPECT_FALSE(ProgramFirstUses::admit());
    EXPECT_EQ(outer.admitted(), 1);
    EXPECT_TRUE(outer.heldBack());
}

// LazyProgram needs a GL context to compile in, hence the window. The programs are locals of each
// test, so they are gone before TearDown closes it.
class LazyProgramFirstUseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        log_.addSink([this](std::string_view line) { lines_.emplace_back(line); });
        std::string error;
        window_ = frontend::sdl::GlWindow::open({"first uses", 16, 16}, log_, error);
        ASSERT_NE(window_, nullptr) << error;
        // Lines logged while the window opened are dropped, so the tests can count only what the
        // programs say.
        lines_.clear();
    }
    void TearDown() override {
        // The window goes before the SDL video subsystem it was opened on.
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The vertex shader is valid and shared, so only the fragment body decides whether a program
    // builds. The name reappears in the log line of a failed build.
    frontend::gl::LazyProgram program(const char* name, const char* fragmentBody) const {
        return {window_->profile(), name, "layout(location = 0) in vec2 aPosition;\n"
                                          "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n",
                fragmentBody};
    }

    engine::Log log_;
    std::vector<std::string> lines_;
    std::unique_ptr<frontend::sdl::GlWindow> window_;
};

constexpr const char* WHITE = "out vec4 color;\nvoid main() { color = vec4(1.0); }\n";
constexpr const char* BROKEN = "out vec4 color;\nvoid main() { color = undeclared; }\n";

TEST_F(LazyProgramFirstUseTest, AHeldBackProgramIsNotBuiltUntilLetThroughAndThenIsNeverHeldAgain) {
    frontend::gl::LazyProgram first = program("first", WHITE);
    frontend::gl::LazyProgram second = program("second", WHITE);
    {
        // The only turn goes to first. second gets null, which here means "not yet" and logs
        // nothing.
        const ProgramFirstUses frame(1);
        EXPECT_NE(first.get(log_), nullptr);
        EXPECT_EQ(second.get(log_), nullptr);
        EXPECT_TRUE(frame.heldBack());
    }
    {
        const ProgramFirstUses frame(1);
        // The one drawn with before is no first use.
        EXPECT_NE(first.get(log_), nullptr);
        // first took no turn, so the frame's only one is left for second.
        EXPECT_NE(second.get(log_), nullptr);
        EXPECT_EQ(frame.admitted(), 1);
        EXPECT_FALSE(frame.heldBack());
    }
    {
        // Even a limit of zero does not stop programs that are already built.
        const ProgramFirstUses frame(0);
        EXPECT_NE(first.get(log_), nullptr);
        EXPECT_NE(second.get(log_), nullptr);
        EXPECT_FALSE(frame.heldBack());
    }
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(LazyProgramFirstUseTest, AProgramThatDoesNotBuildIsSaidOnceUsesItsTurnAndHoldsNothingBackAfter) {
    frontend::gl::LazyProgram broken = program("broken", BROKEN);
    {
        const ProgramFirstUses frame(1);
        // The failed build costs the turn like a good one, but it is not a refusal, so heldBack
        // stays false.
        EXPECT_EQ(broken.get(log_), nullptr);
        EXPECT_EQ(frame.admitted(), 1);
        EXPECT_FALSE(frame.heldBack());
    }
    // After the failure, get() returns null without asking for a turn; otherwise a limit of zero
    // would mark each of these frames as held back.
    for (int frame = 0; frame < 3; ++frame) {
        const ProgramFirstUses uses(0);
        EXPECT_EQ(broken.get(log_), nullptr);
        EXPECT_FALSE(uses.heldBack()) << "frame " << frame;
    }
    // This stops the test on a wrong count, since the next line reads lines_[0].
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(lines_[0].starts_with("renderer: broken fragment shader: ")) << lines_[0];
}

// Compiled on the driver's own threads, a program holds back every frame until the driver is
// done, and is then the program; a broken one is said once, as when built at once.
TEST_F(LazyProgramFirstUseTest, CompiledInParallelAProgramIsHeldBackUntilTheDriverIsDone) {
    // The switch is static and reaches beyond this test, so it is turned off again after the loop.
    // The checks in between are EXPECTs, because a failed ASSERT would return with it still on.
    frontend::gl::LazyProgram::compileInParallel(true);
    frontend::gl::LazyProgram white = program("white", WHITE);
    frontend::gl::LazyProgram broken = program("broken", BROKEN);
    // Far more frames than a driver takes for two tiny programs: one never done fails here.
    constexpr int FRAMES = 10000;
    bool whiteReady = false;
    bool brokenSaid = false;
    int frame = 0;
    for (; frame < FRAMES && !(whiteReady && brokenSaid); ++frame) {
        const ProgramFirstUses uses;
        whiteReady = white.get(log_) != nullptr;
        EXPECT_EQ(broken.get(log_), nullptr);
        // get() gives null for the broken program both while it compiles and after it fails, so
        // the log line is the sign that it is done.
        brokenSaid = !lines_.empty();
        // One unfinished program is enough: with white ready and broken still compiling, the frame
        // counts as held back.
        EXPECT_EQ(uses.heldBack(), !whiteReady || !brokenSaid) << "frame " << frame;
    }
    frontend::gl::LazyProgram::compileInParallel(false);
    EXPECT_LT(frame, FRAMES);
    {
        const ProgramFirstUses uses(0);
        EXPECT_NE(white.get(log_), nullptr);
        EXPECT_EQ(broken.get(log_), nullptr);
        EXPECT_FALSE(uses.heldBack());
    }
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(lines_[0].starts_with("renderer: broken fragment shader: ")) << lines_[0];
}

}  // namespace

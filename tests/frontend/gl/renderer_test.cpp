// The game's first frames, drawn offscreen: the lobby's backdrop alone while the programs the lobby
// draws with are drawn with once, two a frame, then the whole lobby at once, as it would have been
// drawn had it shown from the first frame; and the lobby answers a press made in those frames.
#include "frontend/run_window.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "scene/game_scene.h"
#include "scene/screen_flow.h"
#include "support/game_harness.h"
#include "support/screenshot_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Upright, as a phone is held: the interface is laid out for another shape than the one it is
// built in.
constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;
// Far more frames than the renderer has programs: a reveal that never comes fails here.
constexpr std::uint64_t FRAMES = 40;
// Programs a frame behind the backdrop makes ready.
constexpr int PROGRAMS_A_FRAME = 2;

frontend::WindowOptions lobbyWindow(bool backdropUntilReady) {
    frontend::WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.framedObject = scene::PLATFORM_OBJECT;
    options.backdropUntilReady = backdropUntilReady;
    return options;
}

// What each frame of the lobby cost, frame by frame.
std::vector<frontend::gl::DrawStats> lobbyFrames(bool backdropUntilReady) {
    test::GameHarness h;
    frontend::WindowOptions options = lobbyWindow(backdropUntilReady);
    options.frameLimit = FRAMES;
    std::vector<frontend::gl::DrawStats> frames;
    options.onFrameDrawn = [&frames](const frontend::gl::DrawStats& stats, std::uint64_t) { frames.push_back(stats); };
    EXPECT_EQ(frontend::runWindow(h.engine(), options), 0);
    return frames;
}

class RendererFirstFramesTest : public ::testing::Test {
protected:
    // The lobby's frame `frame`, saved; its file.
    std::filesystem::path lobbyShot(bool backdropUntilReady, std::uint64_t frame, const std::string& name) {
        test::GameHarness h;
        frontend::WindowOptions options = lobbyWindow(backdropUntilReady);
        options.screenshot = shots_.file("first_frames_" + name);
        options.screenshotFrame = frame;
        EXPECT_EQ(frontend::runWindow(h.engine(), options), 0);
        return *options.screenshot;
    }

    // Set STEPFALL_SCREENSHOT_DIR to keep the screenshots and look at them.
    test::ScreenshotFolder shots_;
};

// The largest step between neighbouring pixels: the backdrop changes smoothly, a text, a star or a
// button's edge jumps.
float sharpestStep(const test::Picture& shot) {
    float sharpest = 0.0f;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x + 1 < shot.width; ++x) {
            sharpest = std::max(sharpest, std::abs(shot.luminance(x + 1, y) - shot.luminance(x, y)));
        }
    }
    return sharpest;
}

TEST_F(RendererFirstFramesTest, ProgramsAreDrawnWithTwoAFrameBehindTheBackdropThenTheWholeScreenShows) {
    const std::vector<frontend::gl::DrawStats> revealed = lobbyFrames(true);
    const std::vector<frontend::gl::DrawStats> whole = lobbyFrames(false);
    ASSERT_EQ(revealed.size(), FRAMES);
    ASSERT_EQ(whole.size(), FRAMES);

    const auto firstWhole = std::find_if(revealed.begin(), revealed.end(),
                                         [](const frontend::gl::DrawStats& stats) { return stats.wholeScreen; });
    ASSERT_NE(firstWhole, revealed.end()) << "the whole lobby never showed";
    const auto shownAt = static_cast<std::size_t>(firstWhole - revealed.begin());
    // The first frame draws the backdrop with its one program and makes none ready behind it.
    EXPECT_EQ(revealed[0].programsFirstDrawn, 1);
    EXPECT_EQ(revealed[0].programsWarmed, 0);
    // Every frame after it up to the whole screen makes two ready; the frame that makes the last
    // ones ready draws the whole screen, with no program it had not made ready first.
    ASSERT_GT(shownAt, 1u);
    for (std::size_t frame = 1; frame < shownAt; ++frame) {
        EXPECT_FALSE(revealed[frame].wholeScreen) << "frame " << frame;
        EXPECT_EQ(revealed[frame].programsWarmed, PROGRAMS_A_FRAME) << "frame " << frame;
        EXPECT_EQ(revealed[frame].programsFirstDrawn, PROGRAMS_A_FRAME) << "frame " << frame;
    }
    EXPECT_GE(firstWhole->programsWarmed, 1);
    EXPECT_LE(firstWhole->programsWarmed, PROGRAMS_A_FRAME);
    EXPECT_EQ(firstWhole->programsFirstDrawn, firstWhole->programsWarmed);
    // From then on every frame is whole.
    EXPECT_TRUE(std::all_of(firstWhole, revealed.end(),
                            [](const frontend::gl::DrawStats& stats) { return stats.wholeScreen; }));
    EXPECT_TRUE(std::all_of(whole.begin(), whole.end(),
                            [](const frontend::gl::DrawStats& stats) { return stats.wholeScreen; }));

    // No more programs than the lobby drawn whole from its first frame, which on its first frame
    // also draws the sky under a backdrop not yet laid out for an upright screen.
    const auto firstDrawn = [](const std::vector<frontend::gl::DrawStats>& frames, std::size_t upTo) {
        int programs = 0;
        for (std::size_t frame = 0; frame <= upTo && frame < frames.size(); ++frame) {
            programs += frames[frame].programsFirstDrawn;
        }
        return programs;
    };
    const int readied = PROGRAMS_A_FRAME * static_cast<int>(shownAt - 1) + firstWhole->programsWarmed;
    EXPECT_EQ(firstDrawn(revealed, shownAt), 1 + readied);
    EXPECT_LE(firstDrawn(revealed, FRAMES), firstDrawn(whole, FRAMES));
    EXPECT_GE(firstDrawn(revealed, FRAMES), firstDrawn(whole, FRAMES) - 1);
    EXPECT_GT(whole[0].programsFirstDrawn, 2);
}

TEST_F(RendererFirstFramesTest, TheFirstFrameIsTheBackdropAloneAndTheWholeScreenIsAsIfDrawnWhole) {
    const std::vector<frontend::gl::DrawStats> revealed = lobbyFrames(true);
    const auto firstWhole = std::find_if(revealed.begin(), revealed.end(),
                                         [](const frontend::gl::DrawStats& stats) { return stats.wholeScreen; });
    ASSERT_NE(firstWhole, revealed.end());
    const auto shownAt = static_cast<std::uint64_t>(firstWhole - revealed.begin());
    ASSERT_GT(shownAt, 1u);

    const std::optional<test::Picture> backdrop = test::readPng(lobbyShot(true, 0, "backdrop"));
    const std::optional<test::Picture> lastBackdrop = test::readPng(lobbyShot(true, shownAt - 1, "last_backdrop"));
    const std::optional<test::Picture> lobby = test::readPng(lobbyShot(false, 0, "lobby"));
    ASSERT_TRUE(backdrop && lastBackdrop && lobby);
    // Not black, not the lobby: the night sky, smooth from top to bottom, with nothing on it.
    EXPECT_GT(backdrop->luminance(WIDTH / 2, HEIGHT / 2), 10.0f);
    EXPECT_LT(sharpestStep(*backdrop), 4.0f);
    EXPECT_GT(sharpestStep(*lobby), 40.0f);
    // The frames that make programs ready change nothing on screen.
    EXPECT_EQ(lastBackdrop->rgb, backdrop->rgb);

    // The whole screen, when it shows, is the very frame the lobby drawn whole all along shows.
    const std::optional<test::Picture> shown = test::readPng(lobbyShot(true, shownAt, "shown"));
    const std::optional<test::Picture> drawnWhole = test::readPng(lobbyShot(false, shownAt, "drawn_whole"));
    ASSERT_TRUE(shown && drawnWhole);
    EXPECT_TRUE(shown->rgb == drawnWhole->rgb);
}

// A tap on the play button while only the backdrop shows opens the level list, as it does once
// the lobby shows: the game runs on behind the backdrop, and what is pressed is not lost.
TEST_F(RendererFirstFramesTest, APressBeforeTheWholeScreenShowsLandsOnTheButtonUnderIt) {
    std::optional<engine::Vec2> play;
    {
        test::GameHarness h;
        frontend::WindowOptions options = lobbyWindow(false);
        options.frameLimit = 1;
        ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
        const engine::SceneObject* button = h.engine().scene().find(scene::LOBBY_PLAY_OBJECT);
        ASSERT_NE(button, nullptr);
        play = button->getComponent<engine::UiRect>()->centre() * h.engine().uiScale();
    }
    for (const bool backdropUntilReady : {true, false}) {
        test::GameHarness h;
        frontend::WindowOptions options = lobbyWindow(backdropUntilReady);
        options.frameLimit = 120;
        bool pressedBeforeShown = false;
        bool shown = false;
        options.onFrameDrawn = [&shown](const frontend::gl::DrawStats& stats, std::uint64_t) {
            shown = shown || stats.wholeScreen;
        };
        options.scriptedInput = [&](engine::InputSnapshot& input, std::uint64_t frame) {
            if (frame == 1) {
                pressedBeforeShown = !shown;
                input.primaryWentDown = true;
                input.primaryDownPosition = *play;
            } else if (frame == 2) {
                input.primaryWentUp = true;
                input.primaryUpPosition = *play;
            }
        };
        ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
        EXPECT_EQ(pressedBeforeShown, backdropUntilReady);
        const engine::SceneObject* levels = h.engine().scene().find(scene::LEVEL_SELECT_OBJECT);
        ASSERT_NE(levels, nullptr);
        EXPECT_TRUE(levels->activeSelf()) << (backdropUntilReady ? "pressed behind the backdrop" : "pressed on the lobby");
    }
}

}  // namespace

// The game's own screens, run offscreen through the real front end and read back from their
// screenshots: each one shows what it is for, in a left-to-right and a right-to-left language.
#include "frontend/run_window.h"

#include "frontend/ui_scale.h"

#include "app/script.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/game_harness.h"
#include "support/screenshot_picture.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

struct WindowSize {
    int width = WIDTH;
    int height = HEIGHT;
};

struct ScreenCase {
    std::string name;
    std::string language;
    // Empty: the game's own levels; else a fixture pack.
    std::string levelPack;
    // 0: start in the lobby.
    std::int32_t level = 0;
    std::vector<app::ScriptEvent> events;
    std::uint64_t frame = 0;
    // Interface objects whose rectangle must show light text or pictures.
    std::vector<std::string> inked;
    // The board stands in the middle of the screen.
    bool board = false;
    // Interface objects whose rectangle must hold a dark symbol on its light picture.
    std::vector<std::string> marked = {};
    WindowSize size = {};
};

app::ScriptEvent clickAt(std::uint64_t frame, const char* button) {
    app::ScriptEvent event;
    event.frame = frame;
    event.kind = app::ScriptEvent::Kind::Click;
    event.buttonName = button;
    return event;
}

app::ScriptEvent keyAt(std::uint64_t frame, app::ScriptKey key) {
    app::ScriptEvent event;
    event.frame = frame;
    event.kind = app::ScriptEvent::Kind::Key;
    event.key = key;
    return event;
}

std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> cases;
    for (const char* language : {"English", "Arabic", "Chinese"}) {
        const std::string tag(language);
        cases.push_back({"lobby_" + tag, language, "", 0, {}, 12, {"lobby.title", "lobby.play"}, false});
        cases.push_back({"intro_" + tag, language, "looks", 2, {}, 200, {"intro.text"}, false});
        cases.push_back({"credits_" + tag, language, "", 0, {clickAt(2, "lobby.credits")}, 300,
                         {"credits.logo", "credits.line.0"}, false});
        cases.push_back({"levels_" + tag, language, "", 0, {clickAt(2, "lobby.play")}, 200, {"1"}, false});
        cases.push_back({"every_cube_" + tag, language, "looks", 1, {}, 20, {}, true});
        cases.push_back({"game_over_" + tag, language, "looks", 3, {keyAt(2, app::ScriptKey::Left)}, 170,
                         {"gameOver.text"}, true});
        // The last level won in one step, then the wake-up, then the credits scrolling up.
        cases.push_back({"ending_" + tag, language, "ending", 2, {keyAt(30, app::ScriptKey::Right)}, 800,
                         {"creditsUp.text.0", "creditsUp.text.1", "creditsUp.text.3"}, false});
    }
    cases.push_back({"sound_English", "English", "", 0, {clickAt(2, "lobby.play"), clickAt(200, "audio.button")}, 260,
                     {"audio.music", "audio.sound"}, false, {"audio.music", "audio.sound"}});
    // The sound control and its speaker from the first screen on.
    cases.push_back({"lobby_sound_English", "English", "", 0, {}, 12, {"audio.button"}, false, {"audio.button"}});
    // Back from a level without an intro card by its level-list control: the list, uncovered,
    // with its own way back to the lobby.
    cases.push_back({"levels_after_level_control_English", "English", "flow", 0,
                     {clickAt(2, "lobby.play"), clickAt(200, "1"), clickAt(340, "game.levels")}, 400,
                     {"1", "levels.back"}, false, {"levels.back"}});
    // The loss on a large landscape window and on a phone held upright, where its words wrap.
    // The board held under its shade, the title and the controls to play on or start again.
    cases.push_back({"paused_Arabic_480x800", "Arabic", "", 2, {keyAt(2, app::ScriptKey::Pause)}, 40,
                     {"game.paused.title", "game.resume"}, false, {"game.resume", "game.paused.restart"}, {480, 800}});
    cases.push_back({"game_over_English_1280x720", "English", "", 2, {keyAt(2, app::ScriptKey::Left)}, 80,
                     {"gameOver.text"}, true, {}, {1280, 720}});
    cases.push_back({"game_over_Russian_480x800", "Russian", "", 2, {keyAt(2, app::ScriptKey::Left)}, 80,
                     {"gameOver.text"}, true, {}, {480, 800}});
    // The longest intro card in the language with the longest words: the moon and the stars
    // stand clear of its text.
    for (const WindowSize size : {WindowSize{1280, 720}, WindowSize{480, 800}}) {
        cases.push_back({"intro_16_Russian_" + std::to_string(size.width) + "x" + std::to_string(size.height),
                         "Russian", "", 16, {}, 200, {"intro.text", "intro.moon", "intro.stars"}, false, {}, size});
    }
    // The last level won: she wakes up in the middle of the empty game screen.
    cases.push_back({"ending_wake_up_English", "English", "ending", 2, {keyAt(30, app::ScriptKey::Right)}, 260,
                     {"kira.7"}, false});
    return cases;
}

class ScreensScreenshotTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    // Set STEPFALL_SCREENSHOT_DIR to keep the screenshots and look at them.
    test::ScreenshotFolder shots_;
};

TEST_P(ScreensScreenshotTest, ShowsWhatTheScreenIsFor) {
    const ScreenCase& screen = GetParam();
    const int width = screen.size.width;
    const int height = screen.size.height;
    std::optional<std::filesystem::path> pack;
    if (!screen.levelPack.empty()) {
        pack = test::fixtures(screen.levelPack);
    }
    test::GameHarness h(pack, screen.language);
    if (screen.level > 0) {
        h.startLevel(screen.level);
    }
    frontend::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.framedObject = "platform";
    options.screenshot = shots_.file("screen_" + screen.name);
    options.screenshotFrame = screen.frame;
    std::size_t next = 0;
    options.scriptedInput = [&](engine::InputSnapshot& input, std::uint64_t frame) {
        for (; next < screen.events.size() && screen.events[next].frame <= frame; ++next) {
            h.session().addToInput(screen.events[next], input);
        }
    };
    ASSERT_EQ(frontend::runWindow(h.engine(), options), 0);
    const std::optional<test::Picture> shot = test::readPng(*options.screenshot);
    ASSERT_TRUE(shot);

    // Not blank: something pale stands out of the night.
    EXPECT_GT(shot->brightShare(0, 0, width, height, 150.0f), 0.004f);
    const float scale = frontend::uiScaleFor({static_cast<float>(width), static_cast<float>(height)}, {1280.0f, 720.0f});
    std::vector<const engine::UiRect*> inkedRects;
    for (const std::string& name : screen.inked) {
        const engine::SceneObject* object = h.engine().scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* rect = object->getComponent<engine::UiRect>();
        ASSERT_NE(rect, nullptr) << name;
        const glm::ivec2 low(rect->laidOutOrigin * scale);
        const glm::ivec2 high((rect->laidOutOrigin + rect->laidOutSize) * scale);
        EXPECT_GT(shot->brightShare(low.x, low.y, high.x, high.y, 150.0f), 0.02f) << name;
        inkedRects.push_back(rect);
    }
    for (const std::string& name : screen.marked) {
        const engine::SceneObject* object = h.engine().scene().find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* rect = object->getComponent<engine::UiRect>();
        const glm::ivec2 low(rect->laidOutOrigin * scale);
        const glm::ivec2 high((rect->laidOutOrigin + rect->laidOutSize) * scale);
        EXPECT_GT(1.0f - shot->brightShare(low.x, low.y, high.x, high.y, 80.0f), 0.05f) << name << " shows no symbol";
    }
    // Each stands clear of the others.
    const auto apart = [](const engine::UiRect& a, const engine::UiRect& b) {
        constexpr float TOUCH = 1.0f;
        return a.laidOutOrigin.x + a.laidOutSize.x <= b.laidOutOrigin.x + TOUCH ||
               b.laidOutOrigin.x + b.laidOutSize.x <= a.laidOutOrigin.x + TOUCH ||
               a.laidOutOrigin.y + a.laidOutSize.y <= b.laidOutOrigin.y + TOUCH ||
               b.laidOutOrigin.y + b.laidOutSize.y <= a.laidOutOrigin.y + TOUCH;
    };
    for (std::size_t i = 0; i < inkedRects.size(); ++i) {
        for (std::size_t j = i + 1; j < inkedRects.size(); ++j) {
            EXPECT_TRUE(apart(*inkedRects[i], *inkedRects[j])) << screen.inked[j] << " overlaps " << screen.inked[i];
        }
    }
    // The board stands in the middle half of the screen (where a level began: the camera holds its
    // frame while cubes sink away).
    if (screen.board) {
        EXPECT_GT(shot->brightShare(width / 4, height / 4, width * 3 / 4, height * 3 / 4, 120.0f), 0.08f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensScreenshotTest, ::testing::ValuesIn(screenCases()),
                         [](const auto& row) { return row.param.name; });

// One long joined word, then a space and a lone letter: written right to left, the long word
// (the first in reading order) lands on the right.
TEST(RightToLeftScreenshotTest, TheFirstArabicWordLandsOnTheRight) {
    const test::ScreenshotFolder shots;
    test::TestEngine engine;
    engine::SceneObject& canvas = engine->scene().createObject("canvas");
    auto& canvasRect = canvas.addComponent<engine::UiRect>();
    canvasRect.anchorMin = engine::Vec2(0.0f);
    canvasRect.anchorMax = engine::Vec2(1.0f);
    engine::SceneObject& label = engine->scene().createObject("label", &canvas);
    auto& rect = label.addComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.sizeDelta = {1200.0f, 200.0f};
    auto& text = label.addComponent<engine::UiText>();
    text.text = "ببببببببببببببب ا";
    text.fontSize = 90.0f;
    engine->setCanvas(canvas, {1280.0f, 720.0f});
    engine->scene().wake(canvas);

    frontend::WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.offscreen = true;
    options.fixedDt = test::GameHarness::DT;
    options.screenshot = shots.file("right_to_left");
    options.screenshotFrame = 1;
    ASSERT_EQ(frontend::runWindow(*engine, options), 0);
    const std::optional<test::Picture> shot = test::readPng(*options.screenshot);
    ASSERT_TRUE(shot);
    // The widest run of empty columns inside the ink is the space between the two words.
    std::vector<bool> inked(static_cast<std::size_t>(WIDTH), false);
    for (int x = 0; x < WIDTH; ++x) {
        inked[static_cast<std::size_t>(x)] = shot->brightShare(x, 0, x + 1, HEIGHT) > 0.0f;
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    ASSERT_NE(first, inked.end());
    const int leftmost = static_cast<int>(first - inked.begin());
    const int rightmost = WIDTH - 1 - static_cast<int>(std::find(inked.rbegin(), inked.rend(), true) - inked.rbegin());
    int gapStart = leftmost;
    int gapWidth = 0;
    for (int x = leftmost; x <= rightmost;) {
        int end = x;
        while (end <= rightmost && !inked[static_cast<std::size_t>(end)]) {
            ++end;
        }
        if (end - x > gapWidth) {
            gapWidth = end - x;
            gapStart = x;
        }
        x = end + 1;
    }
    ASSERT_GT(gapWidth, 0);
    const float gapCentre = static_cast<float>(gapStart) + static_cast<float>(gapWidth) * 0.5f;
    EXPECT_LT(gapCentre - static_cast<float>(leftmost), static_cast<float>(rightmost - leftmost) * 0.3f);
}

}  // namespace

// Every screen laid out on the screens the game meets: no control lies over another control, a
// text or the title, none is cut by the screen's edge, and the starry night behind reaches every
// edge.
#include "game/editor_screen.h"
#include "scene/control_lists.h"
#include "game/game_script.h"
#include "scene/screen_sizes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using test::GameHarness;

// The phone as the browser measures it in CSS pixels, and the widest desktops beside the sizes
// the other layout tests use.
std::vector<test::ScreenSize> layoutSizes() {
    std::vector<test::ScreenSize> sizes = test::screenSizes();
    sizes.push_back({"360x740", {360.0f, 740.0f}});
    sizes.push_back({"3840x1080", {3840.0f, 1080.0f}});
    return sizes;
}

void setActive(GameHarness& h, const char* name, bool active) {
    engine::SceneObject* object = h.engine().scene().find(name);
    ASSERT_NE(object, nullptr) << name;
    object->setActive(active);
}

// What a screen shows at once: the lists of its controls (and panels that stand as controls do),
// and the other things they must keep clear of (texts, the title, the sleeper in her corner), by
// object name. A control's own parent panel is no obstacle to it.
struct ScreenView {
    std::string name;
    std::function<void(GameHarness&)> show;
    std::vector<scene::ControlScreen> lists;
    std::vector<std::string> clearOf;
    std::vector<std::string> panels = {};
};

std::vector<ScreenView> screenViews() {
    const auto game = [](GameHarness& h) {
        setActive(h, "lobby", false);
        setActive(h, "game", true);
        setActive(h, "tutorial.text", true);
        setActive(h, scene::GAME_HINT_NOTE_OBJECT, true);
    };
    return {
        {"lobby", [](GameHarness&) {}, {scene::ControlScreen::Lobby, scene::ControlScreen::SoundControl}, {"lobby.title", "dream"}},
        {"soundPanel", [](GameHarness& h) { setActive(h, scene::AUDIO_PANEL_OBJECT, true); },
         {scene::ControlScreen::SoundPanel, scene::ControlScreen::SoundControl},
         {"lobby.title"},
         {scene::AUDIO_PANEL_OBJECT}},
        {"creditsCard", [](GameHarness& h) { setActive(h, scene::CREDITS_PANEL_OBJECT, true); },
         {scene::ControlScreen::CreditsCard}, {"credits.logo", "credits.line.0", "credits.line.1"}},
        {"levelList",
         [](GameHarness& h) {
             setActive(h, "lobby", false);
             setActive(h, "levelSelect", true);
         },
         {scene::ControlScreen::LevelList, scene::ControlScreen::SoundControl},
         {"dream", "levels.summary"}},
        {"game", game, {scene::ControlScreen::Game, scene::ControlScreen::SoundControl},
         {scene::GAME_STEPS_OBJECT, "tutorial.text", scene::GAME_HINT_NOTE_OBJECT, "dream"}},
        {"paused",
         [game](GameHarness& h) {
             game(h);
             setActive(h, scene::PAUSE_PANEL_OBJECT, true);
         },
         {scene::ControlScreen::PausePanel, scene::ControlScreen::Game, scene::ControlScreen::SoundControl},
         {scene::PAUSE_TITLE_OBJECT, scene::GAME_STEPS_OBJECT}},
        {"loss",
         [game](GameHarness& h) {
             game(h);
             setActive(h, scene::GAME_HINT_NOTE_OBJECT, false);
             setActive(h, scene::GAME_TRY_AGAIN_OBJECT, true);
         },
         {scene::ControlScreen::LossText, scene::ControlScreen::Game, scene::ControlScreen::SoundControl},
         {"gameOver.text", "tutorial.text", scene::GAME_STEPS_OBJECT, "dream"}},
        {"quitQuestion", [](GameHarness& h) { setActive(h, scene::QUIT_PANEL_OBJECT, true); },
         {scene::ControlScreen::QuitDialog},
         {scene::QUIT_QUESTION_OBJECT}},
        {"introCard",
         [game](GameHarness& h) {
             game(h);
             setActive(h, scene::INTRO_PANEL_OBJECT, true);
         },
         {scene::ControlScreen::IntroCard, scene::ControlScreen::Game},
         {"intro.text", scene::GAME_STEPS_OBJECT}},
        {"editor", [](GameHarness& h) { h.session().editor()->open(); },
         {scene::ControlScreen::Editor, scene::ControlScreen::SoundControl},
         {scene::EDITOR_BADGE_OBJECT}},
    };
}

struct LayoutCase {
    test::ScreenSize size;
    ScreenView view;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.view.name << " at " << c.size.name; }

std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> cases;
    for (const test::ScreenSize& size : layoutSizes()) {
        for (const ScreenView& view : screenViews()) {
            cases.push_back({size, view});
        }
    }
    return cases;
}

const scene::ControlList& listOf(scene::ControlScreen screen) {
    for (const scene::ControlList& list : scene::CONTROL_LISTS) {
        if (list.screen == screen) {
            return list;
        }
    }
    throw std::runtime_error("a screen without a control list");
}

struct Placed {
    std::string name;
    const engine::UiRect* rect;
};

bool isAncestor(const engine::SceneObject& ancestor, const engine::SceneObject& object) {
    for (const engine::SceneObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<Placed> shownControls(GameHarness& h, const ScreenView& view) {
    std::vector<Placed> controls;
    for (scene::ControlScreen screen : view.lists) {
        for (const scene::ControlSpec& spec : listOf(screen).controls) {
            const engine::SceneObject* object = h.engine().scene().find(spec.name);
            if (object != nullptr && object->activeInHierarchy()) {
                controls.push_back({std::string(spec.name), object->getComponent<engine::UiRect>()});
            }
        }
    }
    for (const std::string& panel : view.panels) {
        controls.push_back({panel, &test::rectOf(h, panel)});
    }
    return controls;
}

std::string describe(const engine::UiRect& rect) {
    return "(" + std::to_string(static_cast<int>(rect.laidOutOrigin.x)) + ", " +
           std::to_string(static_cast<int>(rect.laidOutOrigin.y)) + ") " +
           std::to_string(static_cast<int>(rect.laidOutSize.x)) + "x" +
           std::to_string(static_cast<int>(rect.laidOutSize.y));
}

class ControlLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ControlLayout, NoControlLiesOverAnotherOrOverATextAndNoneIsCut) {
    GameHarness h;
    GetParam().view.show(h);
    const engine::Vec2 canvas = test::layOutFor(h, GetParam().size.pixels);
    const std::vector<Placed> controls = shownControls(h, GetParam().view);
    ASSERT_FALSE(controls.empty());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Placed& a = controls[i];
        EXPECT_TRUE(test::within(*a.rect, engine::Vec2(0.0f), canvas))
            << a.name << " at " << describe(*a.rect) << " is cut by the screen's edge";
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Placed& b = controls[j];
            if (isAncestor(b.rect->object(), a.rect->object()) || isAncestor(a.rect->object(), b.rect->object())) {
                continue;
            }
            EXPECT_TRUE(test::apart(*a.rect, *b.rect))
                << a.name << " at " << describe(*a.rect) << " lies over " << b.name << " at " << describe(*b.rect);
        }
        for (const std::string& other : GetParam().view.clearOf) {
            const engine::UiRect& rect = test::rectOf(h, other);
            EXPECT_TRUE(test::apart(*a.rect, rect))
                << a.name << " at " << describe(*a.rect) << " lies over " << other << " at " << describe(rect);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlLayout, ::testing::ValuesIn(layoutCases()), [](const auto& row) {
    std::string size = row.param.size.name;
    return row.param.view.name + "_" + size;
});

class StarryNight : public ::testing::TestWithParam<test::ScreenSize> {};

// A picture 24,000 units wide, moved left by nearly as much, ends where the screen does give or
// take a float's rounding there: far less than a pixel.
constexpr float ROUNDING = 0.01f;

void expectReachesEveryEdge(GameHarness& h, const char* sky, engine::Vec2 canvas, const std::string& where) {
    const engine::UiRect& rect = test::rectOf(h, sky);
    EXPECT_LE(rect.laidOutOrigin.x, 0.0f) << sky << " " << where << " at " << describe(rect);
    EXPECT_LE(rect.laidOutOrigin.y, 0.0f) << sky << " " << where << " at " << describe(rect);
    EXPECT_GE(rect.laidOutOrigin.x + rect.laidOutSize.x, canvas.x - ROUNDING)
        << sky << " " << where << " at " << describe(rect);
    EXPECT_GE(rect.laidOutOrigin.y + rect.laidOutSize.y, canvas.y) << sky << " " << where << " at " << describe(rect);
}

// The sky behind the lobby, the list and the game, and the ending's own behind its credits.
TEST_P(StarryNight, ReachesEveryEdgeOfTheScreen) {
    GameHarness h;
    setActive(h, scene::SCROLLING_CREDITS_OBJECT, true);
    const engine::Vec2 canvas = test::layOutFor(h, GetParam().pixels);
    for (const char* sky : {scene::NIGHT_SKY_OBJECT, scene::SCROLLING_CREDITS_BACKGROUND_OBJECT}) {
        expectReachesEveryEdge(h, sky, canvas, "on the lobby");
    }
}

// The sky moves left level by level and stops where its right edge meets the screen's: the last
// level, which the ending's credits go on showing, placed before the window was measured (as a
// run started on a level places it), in the game's own levels and in a pack of two, narrower
// than a wide screen.
TEST_P(StarryNight, BehindTheLastLevelReachesEveryEdgeOfTheScreen) {
    for (const std::optional<std::filesystem::path>& pack :
         {std::optional<std::filesystem::path>{}, std::optional<std::filesystem::path>{test::fixtures("ending")}}) {
        GameHarness h(pack);
        const std::int32_t last = h.game().levelSelect.numberOfLevels;
        h.startLevel(last);
        test::layOutFor(h, GetParam().pixels);
        h.frames(1);
        const engine::Vec2 canvas = test::layOutFor(h, GetParam().pixels);
        expectReachesEveryEdge(h, scene::NIGHT_SKY_OBJECT, canvas, "behind level " + std::to_string(last));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StarryNight, ::testing::ValuesIn(layoutSizes()),
                         [](const auto& row) { return row.param.name; });

}  // namespace

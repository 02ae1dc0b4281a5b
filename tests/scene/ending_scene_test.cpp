#include "animation/credits_animation.h"
#include "animation/credits_animation_up.h"
#include "animation/fade_in_out_animation.h"
#include "animation/star_move_animation_builder.h"
#include "engine/animator.h"
#include "engine/clip_player.h"
#include "engine/mesh_renderer.h"
#include "game/game_script.h"
#include "scene/ending_scene.h"
#include "scene/game_scene.h"
#include "scene/screen_flow.h"
#include "scene/sound_panel.h"
#include "screens/kira_wake_up.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using app::ScriptKey;

engine::SceneObject& named(test::GameHarness& h, const std::string& name) {
    engine::SceneObject* object = h.engine().scene().find(name);
    if (object == nullptr) {
        throw std::runtime_error("the scene has no object named " + name);
    }
    return *object;
}

float coverAlpha(test::GameHarness& h, const std::string& screen) {
    return named(h, screen + ".cover").getComponent<engine::Sprite>()->alpha();
}

// The pictures of the sleeper that show, by index.
std::vector<int> kiraShown(test::GameHarness& h) {
    std::vector<int> shown;
    for (int i = 0; i < scene::KIRA_PICTURE_COUNT; ++i) {
        if (named(h, scene::KIRA_PICTURE_PREFIX + std::to_string(i)).activeSelf()) {
            shown.push_back(i);
        }
    }
    return shown;
}

// The traced messages of these names, in order.
std::vector<std::string> traced(const test::GameHarness& h, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : h.traceNames()) {
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            out.push_back(name);
        }
    }
    return out;
}

// Once its buttons have faded in, the level-select screen leads into a level as it always does.
void expectALevelCanBePicked(test::GameHarness& h) {
    h.frames(120);
    const std::size_t before = h.trace().size();
    h.click("1");
    h.frames(70);
    const std::vector<std::string> after = h.traceNames(before);
    EXPECT_NE(std::find(after.begin(), after.end(), "hideGameOverText"), after.end()) << "level 1 is on its way in";
}

TEST(EndingScene, TheSceneStartsAsTheTransitionsAssume) {
    test::GameHarness h(test::fixtures("full_run"));
    EXPECT_TRUE(named(h, scene::LOBBY_OBJECT).activeSelf());
    EXPECT_EQ(coverAlpha(h, scene::LOBBY_OBJECT), 0.0f);
    for (const char* hidden : {scene::LEVEL_SELECT_OBJECT, scene::GAME_PANEL_OBJECT, scene::GAME_OVER_OBJECT,
                               scene::PLATFORM_OBJECT, scene::CREDITS_PANEL_OBJECT, scene::SCROLLING_CREDITS_OBJECT}) {
        EXPECT_FALSE(named(h, hidden).activeSelf()) << hidden;
    }
    EXPECT_EQ(kiraShown(h), std::vector<int>{0});
    EXPECT_TRUE(named(h, scene::DREAM_OBJECT).activeInHierarchy());

    engine::SceneObject& main = named(h, scene::MAIN_OBJECT);
    const auto* kira = main.getComponent<screens::KiraWakeUp>();
    ASSERT_NE(kira, nullptr);
    EXPECT_EQ(kira->kiraSprites.size(), static_cast<std::size_t>(scene::KIRA_PICTURE_COUNT));
    EXPECT_NE(kira->bear->getComponent<engine::Animator>(), nullptr);
    EXPECT_NE(kira->bearEye->getComponent<engine::Animator>(), nullptr);

    ASSERT_NE(h.game().creditsBgImage.get(), nullptr);
    const auto* scrolling = h.game().creditsBgImage->object().getComponent<animation::CreditsAnimationUp>();
    ASSERT_NE(scrolling, nullptr);
    EXPECT_FALSE(scrolling->texts.empty());
    EXPECT_EQ(scrolling->gameBlock.get(), named(h, "game.cover").getComponent<engine::Sprite>());
    EXPECT_EQ(scrolling->levelBlock.get(), named(h, "levelSelect.cover").getComponent<engine::Sprite>());
    const auto* card = named(h, scene::CREDITS_PANEL_OBJECT).getComponent<animation::CreditsAnimation>();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->texts.empty());
}

TEST(EndingScene, TheCreditsNameTheGameItsMakersAndEveryLibraryWithItsLicence) {
    test::GameHarness h;
    std::string shown;
    for (const auto& text : h.game().creditsBgImage->object().getComponent<animation::CreditsAnimationUp>()->texts) {
        shown += text->getComponent<engine::UiText>()->text + "\n";
    }
    for (const char* wanted : {"Stepfall", "the Stepfall team", "SDL2,", "SDL2_ttf", "SDL2_mixer", "zlib", "FreeType",
                               "HarfBuzz", "FriBidi", "LGPL", "fontconfig", "nlohmann/json", "GLM", "MIT", "Noto",
                               "SIL Open Font"}) {
        EXPECT_NE(shown.find(wanted), std::string::npos) << wanted;
    }
}

TEST(EndingScene, AfterTheLastLevelSheWakesUpTheCreditsScrollAndTheLevelSelectScreenReturns) {
    test::GameHarness h(test::fixtures("full_run"));
    h.startLevel(3);
    h.key(ScriptKey::Right);
    h.frames(60);
    h.key(ScriptKey::Down);
    engine::SceneObject& levelSelect = named(h, scene::LEVEL_SELECT_OBJECT);
    engine::SceneObject& game = named(h, scene::GAME_PANEL_OBJECT);
    ASSERT_TRUE(h.framesUntil([&] { return !traced(h, {"startKiraWakeupAnimation"}).empty(); }, 600));
    EXPECT_TRUE(h.logContains("oyun bitti"));
    EXPECT_TRUE(game.activeSelf()) << "she wakes up over the game screen";
    EXPECT_FALSE(named(h, scene::PLATFORM_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::KIRA_PICTURE_PREFIX + std::string("0")).activeInHierarchy());
    ASSERT_TRUE(h.framesUntil([&] { return kiraShown(h) == std::vector<int>{scene::KIRA_PICTURE_COUNT - 1}; }, 60));
    ASSERT_TRUE(h.framesUntil([&] { return named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 200));
    EXPECT_TRUE(game.activeSelf());
    ASSERT_TRUE(h.framesUntil([&] { return levelSelect.activeSelf(); }, 2400));
    EXPECT_FALSE(game.activeSelf());
    EXPECT_EQ(kiraShown(h), std::vector<int>{0}) << "asleep again for the next time";
    EXPECT_EQ(coverAlpha(h, scene::LEVEL_SELECT_OBJECT), 0.0f);
    EXPECT_EQ(coverAlpha(h, scene::GAME_PANEL_OBJECT), 1.0f);
    ASSERT_TRUE(h.framesUntil([&] { return !named(h, scene::SCROLLING_CREDITS_OBJECT).activeSelf(); }, 120));
    EXPECT_EQ(traced(h, {"startKiraWakeupAnimation", "startCreditsAnimation", "setKiraWakeupFirst"}),
              (std::vector<std::string>{"startKiraWakeupAnimation", "startCreditsAnimation", "setKiraWakeupFirst"}));
    expectALevelCanBePicked(h);
}

TEST(EndingScene, TheLobbysCreditsCardKeepsPressesFromTheLobbyAndLeadsToTheLevelSelectScreen) {
    test::GameHarness h(test::fixtures("full_run"));
    h.click(scene::LOBBY_CREDITS_OBJECT);
    engine::SceneObject& card = named(h, scene::CREDITS_PANEL_OBJECT);
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(traced(h, {"playPressButtonSound", "audioButtonActivate", "levelScrollRight"}),
              (std::vector<std::string>{"playPressButtonSound", "audioButtonActivate", "levelScrollRight"}));
    h.frames(30);
    h.click(scene::LOBBY_PLAY_OBJECT);
    EXPECT_TRUE(traced(h, {"goLobbyToLevel"}).empty()) << "the card takes the press";
    h.click(scene::CREDITS_GO_LEVEL_OBJECT);
    ASSERT_TRUE(h.framesUntil([&] { return !card.activeSelf(); }, 600));
    EXPECT_FALSE(named(h, scene::LOBBY_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::LEVEL_SELECT_OBJECT).activeSelf());
    EXPECT_TRUE(named(h, scene::AUDIO_BUTTON_OBJECT).activeSelf());
    EXPECT_EQ(traced(h, {"setKiraWakeupFirst"}).size(), 1u);
    expectALevelCanBePicked(h);
}

TEST(EndingScene, TheCreditsControlWaitsWhileTheLobbyFadesOut) {
    test::GameHarness h(test::fixtures("full_run"));
    h.click(scene::LOBBY_PLAY_OBJECT);
    h.click(scene::LOBBY_CREDITS_OBJECT);
    EXPECT_FALSE(named(h, scene::CREDITS_PANEL_OBJECT).activeSelf());
}

TEST(EndingScene, StarsDriftBehindTheScreensAndTheLightsTwinkleOnTheirOwnMaterials) {
    test::GameHarness h(test::fixtures("full_run"));
    engine::SceneObject& stars = named(h, scene::STARS_OBJECT);
    std::vector<engine::Vec3> before;
    for (std::size_t i = 0; i < stars.childCount(); ++i) {
        before.push_back(stars.child(i).localPosition);
    }
    h.frames(600);
    int drifting = 0;
    int twinkling = 0;
    for (std::size_t i = 0; i < stars.childCount(); ++i) {
        engine::SceneObject& light = stars.child(i);
        ASSERT_NE(light.getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_FLOAT_EQ(light.localPosition.z, before[i].z) << light.name();
        if (light.getComponent<animation::StarMoveAnimationBuilder>() != nullptr) {
            EXPECT_TRUE(light.getComponent<engine::ClipPlayer>()->isPlaying());
            drifting += light.localPosition != before[i] ? 1 : 0;
        }
        if (light.getComponent<animation::FadeInOutAnimation>() != nullptr) {
            const float alpha = light.getComponent<engine::MeshRenderer>()->drawnMaterial()->color.a;
            EXPECT_GE(alpha, 0.0f);
            EXPECT_LE(alpha, 1.0f);
            ++twinkling;
        }
    }
    EXPECT_EQ(drifting, 12);
    EXPECT_GE(twinkling, 3);
}

}  // namespace

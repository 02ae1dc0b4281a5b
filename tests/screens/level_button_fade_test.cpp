/*
 * Steps one fading level button through fixed quarter-second frames and checks its alpha, its
 * clickable flag and its tutorial picture. ButtonStage builds and wakes the object on a bare
 * engine, then hands out raw pointers that the tests read between frames. Once the stage is built,
 * the level number has been taken from the object's name and the button is transparent, so those
 * checks need no frame.
 */
#include "screens/level_button_fade.h"

#include "engine/ui.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace {

constexpr float QUARTER = 0.25f;

// One level button on a bare engine, with a tutorial picture when asked for.
struct ButtonStage {
    explicit ButtonStage(const char* name = "3", bool tutorial = false) {
        engine::Scene& scene = e->scene();
        engine::SceneObject& object = scene.createObject(name);
        image = &object.addComponent<engine::UiImage>();
        // The alpha starts at 1 and the channels differ, so a test can tell that start-up cleared
        // the alpha alone and that a copied colour came from here.
        image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        button = &object.addComponent<engine::Button>();
        fade = &object.addComponent<screens::LevelButtonFade>();
        if (tutorial) {
            engine::SceneObject& hint = scene.createObject("hint", &object);
            tutorialImage = &hint.addComponent<engine::UiImage>();
            fade->tutorialEnabled = true;
            fade->tutorialImage = engine::handleOf(*tutorialImage);
        }
        // Waking comes last because the tests expect the tutorial picture to be transparent and in
        // the button's colour before any frame runs, so it must be wired by then.
        scene.wake(object);
    }

    test::TestEngine e;
    engine::UiImage* image = nullptr;
    // Stays null unless the stage was built with a tutorial.
    engine::UiImage* tutorialImage = nullptr;
    engine::Button* button = nullptr;
    screens::LevelButtonFade* fade = nullptr;
};

TEST(LevelButtonFade, WaitsASecondUnpressableThenFadesInOverSevenTenths) {
    ButtonStage b;
    EXPECT_EQ(b.image->alpha(), 0.0f);
    EXPECT_EQ(b.image->color.r, 0.2f) << "only the alpha is touched";
    EXPECT_FALSE(b.button->clickable);
    EXPECT_EQ(b.fade->levelNumber, 3);
    // The wait is over once more than a second has passed: the sixth quarter-second frame.
    b.e.runFrames(5, QUARTER);
    EXPECT_EQ(b.image->alpha(), 0.0f);
    // Frames six and seven each add 0.25 / 0.7, about 0.357, so the alpha reaches about 0.714.
    b.e.runFrames(2, QUARTER);
    EXPECT_NEAR(b.image->alpha(), 2.0f * QUARTER / 0.7f, 1e-5f);
    EXPECT_FALSE(b.button->clickable);
    // The third step takes the alpha to about 1.07, and with it the button becomes pressable.
    b.e.runFrames(1, QUARTER);
    EXPECT_NEAR(b.image->alpha(), 3.0f * QUARTER / 0.7f, 1e-5f) << "not clamped";
    EXPECT_TRUE(b.button->clickable);
    b.e.runFrames(3, QUARTER);
    EXPECT_NEAR(b.image->alpha(), 3.0f * QUARTER / 0.7f, 1e-5f) << "a shown button stays as it is";
}

TEST(LevelButtonFade, TheTutorialPictureRunsOneStepAheadAndShowsOnlyBeforeTheFirstWin) {
    ButtonStage b("1", true);
    EXPECT_EQ(b.tutorialImage->alpha(), 0.0f);
    EXPECT_EQ(b.tutorialImage->color.g, 0.4f) << "the picture takes the button's colour";
    // Frame six is the button's first fade step, yet the picture has already made two.
    b.e.runFrames(6, QUARTER);
    EXPECT_NEAR(b.tutorialImage->alpha(), 2.0f * QUARTER / 0.7f, 1e-5f);
    EXPECT_TRUE(b.tutorialImage->enabled());
    b.e->prefs().setInt("player.last.level", 1);
    b.e.runFrames(1, QUARTER);
    EXPECT_FALSE(b.tutorialImage->enabled());
}

TEST(LevelButtonFade, AButtonOpenedWithoutAnimationShowsOnItsNextFrame) {
    ButtonStage b("2", true);
    b.fade->openButtonWithoutAnimation();
    b.e.runFrames(1, QUARTER);
    EXPECT_EQ(b.image->alpha(), 1.0f);
    EXPECT_EQ(b.tutorialImage->alpha(), 1.0f);
    EXPECT_TRUE(b.button->clickable);
    EXPECT_TRUE(b.fade->animationEnabled);
}

TEST(LevelButtonFade, ANameThatIsNoLevelNumberIsReportedOnce) {
    ButtonStage b("play");
    EXPECT_EQ(b.fade->levelNumber, 0);
    EXPECT_EQ(std::count_if(b.e.log().begin(), b.e.log().end(),
                            [](const std::string& line) { return line.find("level button 'play'") != std::string::npos; }),
              1);
}

}  // namespace

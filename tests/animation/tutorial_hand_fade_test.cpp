/*
 * Plays the game's first level and checks when the tutorial's hand and swipe arrow are visible.
 * Both fade out after a real step, stay faded when the sound panel hides and reshows the tutorial,
 * and return on restart. A swipe that moves nobody leaves the hand showing. Hiding by alpha and
 * hiding by deactivating the object are checked separately, since the fade must leave the active
 * flag alone.
 */
#include "animation/tutorial_hand_fade.h"

#include "animation/game_intro_animation.h"
#include "audio/sound_controller.h"
#include "game/game_script.h"
#include "player/player.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace {

using State = animation::GameIntroAnimation::AnimationState;

// Reads the image on the object itself. The object must have a UiImage, as the result is not
// checked for null.
float alphaOf(const engine::Handle<engine::SceneObject>& object) {
    return object->getComponent<engine::UiImage>()->alpha();
}

// The game's own first level, whose introduction card comes first: dismissed, the tutorial shows.
struct FirstLevel {
    FirstLevel() {
        h.startLevel(1);
        dismissIntro();
    }

    // Waits for FOREGROUND_WAIT before clicking, as the play button ignores clicks in the card's
    // early states. It then lets the fade-out finish and runs one more frame.
    void dismissIntro() {
        auto& intro = *h.game().introCard.introductionTextImage->object().getComponent<animation::GameIntroAnimation>();
        EXPECT_TRUE(h.framesUntil([&] { return intro.state == State::FOREGROUND_WAIT; }));
        h.click("intro.play");
        EXPECT_TRUE(h.framesUntil([&] { return !intro.isAnimating; }));
        h.frames(1);
    }

    engine::SceneObject& hand() { return *h.game().tutorial.tutorialHand; }
    float handAlpha() { return alphaOf(h.game().tutorial.tutorialHand); }
    float arrowAlpha() { return alphaOf(h.game().tutorial.tutorialArrow); }

    test::GameHarness h;
};

TEST(TutorialHandFade, TheHandLeavesOnceThePlayerHasMovedAndComesBackForANewAttempt) {
    FirstLevel level;
    ASSERT_TRUE(level.hand().activeSelf());
    EXPECT_EQ(level.handAlpha(), 1.0f);
    level.h.frames(600);
    EXPECT_EQ(level.handAlpha(), 1.0f) << "it waits for the player, however long";

    // A diagonal swipe, 60 along both axes, which counts as a step. The straight one in the next
    // test covers 200 along a single axis and does not.
    level.h.swipe({640.0f, 360.0f}, {700.0f, 420.0f});
    ASSERT_TRUE(level.h.player()->walking);
    level.h.frames(60);
    EXPECT_EQ(level.handAlpha(), 0.0f) << "gone after the first step";
    EXPECT_EQ(level.arrowAlpha(), 0.0f) << "with the swipe arrows it points along";
    EXPECT_TRUE(level.hand().activeSelf()) << "the tutorial's own show and hide rules are untouched";
    EXPECT_TRUE(level.h.game().tutorial.tutorialText->object().activeSelf()) << "the text keeps telling the goal";

    // The sound panel hides the tutorial and shows it again when it closes: the hand stays gone.
    auto& sound = *level.h.game().object().getComponent<audio::SoundController>();
    // The same call opens and closes the panel, so the two calls must stay paired.
    sound.audioPanelOnOff();
    level.h.frames(1);
    EXPECT_FALSE(level.hand().activeSelf());
    sound.audioPanelOnOff();
    EXPECT_TRUE(level.hand().activeSelf());
    // A frame runs before the alpha is read, so a hand that came back in its next update would be
    // noticed.
    level.h.frames(1);
    EXPECT_EQ(level.handAlpha(), 0.0f);

    level.h.click("game.restart");
    level.h.frames(1);
    EXPECT_TRUE(level.hand().activeSelf()) << "the card read on the way in, the restart goes straight to play";
    EXPECT_EQ(level.handAlpha(), 1.0f) << "a new attempt teaches the swipe again";
    EXPECT_EQ(level.arrowAlpha(), 1.0f);
}

TEST(TutorialHandFade, AStraightSwipeNudgesTheCharacterButIsNoMove) {
    FirstLevel level;
    // Drops what starting the level and dismissing the card sent, so the empty trace below speaks
    // for the swipe alone.
    level.h.clearTrace();
    level.h.swipe({640.0f, 360.0f}, {640.0f, 560.0f});
    player::Player& character = *level.h.player();
    EXPECT_GT(character.nudgeTime, 0.0f);
    EXPECT_FALSE(character.walking);
    level.h.frames(60);
    EXPECT_TRUE(level.h.traceNames().empty()) << "no step reached the rules";
    EXPECT_EQ(level.handAlpha(), 1.0f) << "the hand keeps showing the way";
    // The nudge must leave no offset behind: the position has to equal the starting one exactly.
    EXPECT_EQ(character.object().localPosition, engine::Vec3(0.0f, 0.5f, 0.0f));
}

}  // namespace

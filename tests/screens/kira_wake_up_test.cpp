/*
 * Runs the wake-up animation frame by frame on a small hand-built scene and checks when the
 * pictures change, when the last one is held and when the credits are asked for. The stage builds
 * the objects, connects them to the component, wakes them and records the messages sent from then
 * on. Tests start the animation with a message, run frames with a chosen time step and read the
 * picture shown, the credits requests and the trigger histories. Beyond the timing they cover
 * repeated starts, a return to sleep and a stage without pictures.
 */
#include "engine/animator.h"
#include "engine/engine.h"
#include "screens/kira_wake_up.h"
#include "support/test_engine.h"
#include "screens/screens_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The sleeper on a bare engine: her pictures, the bear and its eye, and the main object carrying
// the component, with every message written down.
struct WakeUpStage {
    explicit WakeUpStage(int pictures) {
        engine::Scene& scene = e->scene();
        engine::SceneObject& main = scene.createObject("main");
        scene.setMainObject(main);
        kira = &main.addComponent<screens::KiraWakeUp>();
        engine::SceneObject& dream = scene.createObject("dream");
        for (int i = 0; i < pictures; ++i) {
            engine::SceneObject& picture = scene.createObject("kira." + std::to_string(i), &dream);
            // Only the first picture starts active, so shown() gives 0 before the wake-up. With no
            // pictures the loop adds nothing and the component's list stays empty.
            picture.setActive(i == 0);
            kira->kiraSprites.push_back(picture.handle());
        }
        engine::SceneObject& bearObject = scene.createObject("bear", &dream);
        bear = &bearObject.addComponent<engine::Animator>();
        engine::SceneObject& eyeObject = scene.createObject("bear.eye", &bearObject);
        eye = &eyeObject.addComponent<engine::Animator>();
        kira->bear = bearObject.handle();
        kira->bearEye = eyeObject.handle();
        // The pictures and the bear are connected before anything is woken, so the component finds
        // them in place from its first call on.
        scene.wake(main);
        scene.wake(dream);
        e->messages().setTrace([this](std::string_view name) { sent.emplace_back(name); });
        e.runFrames(1);
        // Messages from the first frame are dropped, so the counts cover only what a test itself
        // sets off.
        sent.clear();
    }

    // Tests read the triggers straight after this call without running a frame, so the message has
    // to be handled within send.
    void start() { e->messages().send(screens::START_KIRA_WAKEUP_ANIMATION_MESSAGE); }

    // The one picture that shows, or nothing when none or several do.
    std::optional<std::size_t> shown() const {
        // A second active picture ends the search with nothing, so a frame showing two pictures at
        // once fails the tests just as one showing none does.
        std::optional<std::size_t> only;
        for (std::size_t i = 0; i < kira->kiraSprites.size(); ++i) {
            if (kira->kiraSprites[i]->activeSelf()) {
                if (only) {
                    return std::nullopt;
                }
                only = i;
            }
        }
        return only;
    }

    int creditsRequests() const {
        return static_cast<int>(std::count(sent.begin(), sent.end(), screens::START_CREDITS_ANIMATION_MESSAGE));
    }

    test::TestEngine e;
    // These three point at components that live in e's scene; the stage does not own them.
    screens::KiraWakeUp* kira = nullptr;
    engine::Animator* bear = nullptr;
    engine::Animator* eye = nullptr;
    std::vector<std::string> sent;
};

struct TimingCase {
    const char* name;
    int pictures;
    float dt;
    // Frames of the wake-up, counted from 1, at whose end another picture shows.
    std::vector<int> changes;
    // The frame at whose end the hold has begun, and the one that asks for the credits.
    int holdFrame;
    // The hold lasts 1.5 s, which is 48 frames of 1/32 s or 12 of 1/8 s. Four pictures thus give 5
    // + 48 = 53 at the short step and 4 + 12 = 16 at the long one.
    int creditsFrame;
};

class WakeUpTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(WakeUpTiming, StepsThroughThePicturesHoldsTheLastAndAsksForTheCreditsOnce) {
    const TimingCase& c = GetParam();
    WakeUpStage s(c.pictures);
    s.start();
    std::vector<int> changes;
    std::optional<int> holdFrame;
    std::optional<int> creditsFrame;
    std::size_t before = 0;
    // The 30 extra frames after the expected request would show a second request or a picture that
    // changes late.
    for (int frame = 1; frame <= c.creditsFrame + 30; ++frame) {
        s.e.runFrames(1, c.dt);
        const auto now = s.shown();
        ASSERT_TRUE(now.has_value()) << "exactly one picture shows, frame " << frame;
        if (*now != before) {
            changes.push_back(frame);
            // A skipped picture or a step backwards fails here, even if the frame numbers happen
            // to match.
            EXPECT_EQ(*now, before + 1) << "pictures follow one another, frame " << frame;
        }
        before = *now;
        // The flag is read after the frame has run, and only its first appearance is kept, so
        // holdFrame is the frame in which the hold began.
        if (s.kira->isDelaying && !holdFrame) {
            holdFrame = frame;
        }
        if (s.creditsRequests() > 0 && !creditsFrame) {
            creditsFrame = frame;
        }
    }
    // With four pictures and 1/32 s steps, the time before frame 2 is 0.03125, above 0. Before
    // frame 3 it is 0.0625, above 0.05. Before frame 4 it is 0.09375, not above 0.1, so the third
    // change waits for frame 5.
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(holdFrame, c.holdFrame);
    EXPECT_EQ(creditsFrame, c.creditsFrame);
    EXPECT_EQ(s.creditsRequests(), 1);
    EXPECT_EQ(s.shown(), static_cast<std::size_t>(c.pictures - 1)) << "she stays awake";
    EXPECT_FALSE(s.kira->isAnimating);
}

// 1/32 s and 1/8 s frames add up exactly, so only the rule decides each frame: picture k gives way
// on the first frame whose time before it exceeds 0.05 k s; the hold lasts 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Pictures, WakeUpTiming,
    ::testing::Values(TimingCase{"OnePictureReshowsItselfAndHoldsAtOnce", 1, 1.0f / 32.0f, {}, 2, 50},
                      TimingCase{"FourPictures", 4, 1.0f / 32.0f, {2, 3, 5}, 5, 53},
                      TimingCase{"EightPictures", 8, 1.0f / 32.0f, {2, 3, 5, 6, 8, 10, 11}, 11, 59},
                      TimingCase{"BelowTwentyFramesASecondOnePicturePerFrame", 4, 0.125f, {2, 3, 4}, 4, 16}),
    [](const ::testing::TestParamInfo<TimingCase>& row) { return std::string(row.param.name); });

TEST(KiraWakeUp, TheBearsTriggersAreSetOnceBeforeTheFirstPictureChanges) {
    WakeUpStage s(4);
    s.start();
    EXPECT_EQ(s.bear->triggerHistory(), std::vector<std::string>{"lookBear"});
    EXPECT_EQ(s.eye->triggerHistory(), std::vector<std::string>{"openEye"});
    EXPECT_EQ(s.shown(), 0u);
    // This is 3.75 s, well past the credits request at frame 53, so the whole wake-up has to pass
    // without another trigger.
    s.e.runFrames(120, 1.0f / 32.0f);
    EXPECT_EQ(s.bear->triggerHistory(), std::vector<std::string>{"lookBear"});
    EXPECT_EQ(s.eye->triggerHistory(), std::vector<std::string>{"openEye"});
}

TEST(KiraWakeUp, ASecondStartDuringTheWakeUpChangesNothing) {
    WakeUpStage s(4);
    s.start();
    s.e.runFrames(3, 1.0f / 32.0f);
    // The pictures change on frames 2 and 3, so the second start comes in the middle of the
    // animation, with the third picture showing.
    ASSERT_EQ(s.shown(), 2u);
    const std::int32_t index = s.kira->index;
    const float totalTime = s.kira->totalTime;
    s.start();
    EXPECT_EQ(s.kira->index, index);
    EXPECT_EQ(s.kira->totalTime, totalTime);
    EXPECT_EQ(s.bear->triggerHistory().size(), 1u);
    // 3 + 50 = 53 is exactly the frame of the credits, so a start that had set the animation back
    // would leave the count at 0 here.
    s.e.runFrames(50, 1.0f / 32.0f);
    EXPECT_EQ(s.creditsRequests(), 1) << "the credits come on the frame they would have come anyway (53)";
}

TEST(KiraWakeUp, AStartWhileSheIsAwakeDoesNothingAndSendsNothing) {
    WakeUpStage s(4);
    s.start();
    s.e.runFrames(60, 1.0f / 32.0f);
    ASSERT_EQ(s.creditsRequests(), 1);
    s.start();
    // Sixty frames are enough for a complete wake-up, so a restart would show as a second credits
    // request.
    s.e.runFrames(60, 1.0f / 32.0f);
    EXPECT_FALSE(s.kira->isAnimating);
    EXPECT_EQ(s.creditsRequests(), 1);
    EXPECT_EQ(s.shown(), 3u);
    EXPECT_EQ(s.bear->triggerHistory().size(), 1u);
}

TEST(KiraWakeUp, PutBackToSleepSheCanWakeUpAgain) {
    WakeUpStage s(4);
    s.start();
    s.e.runFrames(60, 1.0f / 32.0f);
    s.e->messages().send(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE);
    EXPECT_EQ(s.shown(), 0u);
    EXPECT_TRUE(s.kira->isfirst());
    // The setters are called directly here, without a message. She has to be put back to the first
    // picture afterwards, because a start while she is awake does nothing.
    s.kira->setKiraWakeupLast();
    EXPECT_TRUE(s.kira->isLast());
    s.kira->setKiraWakeupFirst();
    s.start();
    s.e.runFrames(60, 1.0f / 32.0f);
    // The counts add up over both runs: one request and one bear trigger for each.
    EXPECT_EQ(s.creditsRequests(), 2);
    EXPECT_EQ(s.bear->triggerHistory().size(), 2u);
}

TEST(KiraWakeUp, WithoutPicturesEveryOperationLogsInsteadOfReadingPastTheEnd) {
    WakeUpStage s(0);
    s.start();
    s.e.runFrames(120, 1.0f / 32.0f);
    s.e->messages().send(screens::SET_KIRA_WAKEUP_FIRST_MESSAGE);
    s.kira->setKiraWakeupLast();
    EXPECT_FALSE(s.kira->isfirst());
    EXPECT_FALSE(s.kira->isLast());
    EXPECT_EQ(s.creditsRequests(), 0);
    // The start gives up before it reaches the bear, so no trigger is set for an animation that
    // cannot run.
    EXPECT_TRUE(s.bear->triggerHistory().empty());
    // Three lines fit one each for the start, the return to the first picture and the jump to the
    // last. The 120 frames and the two queries add none.
    EXPECT_EQ(s.e.log().size(), 3u);
    EXPECT_TRUE(s.e.logContains("KiraWakeUp.startKiraWakeupAnimation: the scene gave no pictures"));
}

}  // namespace

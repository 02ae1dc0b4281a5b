/*
 * Checks the scrolling credits: how far the texts move, how long each state lasts, and that the
 * screens are swapped in the right order. The stage notes the world positions of the texts before
 * anything runs, and later checks measure against those. A run lowers the texts by 11, scrolls
 * them past 28 and lowers them by 17, so the distances cancel except for what the last scroll
 * frame adds beyond 28. That remainder stays in the positions and carries over into the next run.
 */
#include "animation/credits_animation_up.h"
#include "animation/credits_stage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace animation {
// GoogleTest looks for PrintTo in the namespace of the enum, so it cannot move into the unnamed
// namespace below.
void PrintTo(CreditsAnimationUp::AnimationState state, std::ostream* out) { *out << "state " << static_cast<int>(state); }
}  // namespace animation

namespace {

using State = animation::CreditsAnimationUp::AnimationState;

// 0.3 s frames: the half fade-in takes 4 frames (to 0.84), the scroll 94 (28.2 units, 0.2 past
// the 28), the full fade-in 2 and the fade-out 4.
constexpr float DT = 0.3f;
// After 93 frames the scroll is at 27.9, still short of 28; the 94th takes it to 28.2. The scroll
// is not cut back to 28, so this 0.2 is part of the expected positions.
constexpr float OVERSHOOT = 94 * DT - 28.0f;
// Leaves room for the rounding that builds up over some ninety small float steps, yet is far below
// the 0.2 overshoot the tests must be able to see.
constexpr float NEAR = 1e-3f;

struct ScrollStage : test::CreditsStage {
    // The sequence sits on the backdrop object inside the hidden panel, next to the alpha it
    // fades.
    explicit ScrollStage(std::size_t lines) {
        engine::SceneObject& backdrop = e->scene().createObject("creditsUp.background", panel);
        background = &backdrop.addComponent<engine::UiAlpha>();
        background->alpha = 0.0f;
        credits = &backdrop.addComponent<animation::CreditsAnimationUp>();
        credits->gameCreditsPanel = panel->handle();
        credits->gameBlock = engine::handleOf(*gameBlock);
        credits->levelBlock = engine::handleOf(*levelBlock);
        credits->gamePanel = gamePanel->handle();
        credits->levelPanel = levelPanel->handle();
        credits->background = engine::handleOf(*background);
        // Under a raised, doubled parent: the texts move by their world y, not their local one.
        engine::SceneObject& holder = e->scene().createObject("creditsUp.texts", panel);
        holder.localPosition = {3.0f, 100.0f, -2.0f};
        // With the scale of 2, text 1 stands at (5, 98, -1) relative to the panel, and one world
        // unit is half a local one. A scroll that moved local y would cover twice the distance.
        holder.localScale = engine::Vec3(2.0f);
        for (std::size_t i = 0; i < lines; ++i) {
            engine::SceneObject& text = e->scene().createObject("creditsUp.text." + std::to_string(i), &holder);
            text.localPosition = {static_cast<float>(i), -static_cast<float>(i), 0.5f};
            texts.push_back(&text);
            credits->texts.push_back(text.handle());
        }
        // Taken once, before the start-up frame, and not refreshed, so offsets measured after a
        // second run include the first.
        starts = worldPositions();
        probe->readState = [this] { return static_cast<int>(credits->state); };
        wake();
    }

    std::vector<engine::Vec3> worldPositions() const {
        std::vector<engine::Vec3> positions;
        for (const engine::SceneObject* text : texts) {
            positions.push_back(text->worldPosition());
        }
        return positions;
    }

    // Every text stands `dy` world units above where it started, x and z unchanged.
    void expectRaisedBy(float dy, const char* when) const {
        const std::vector<engine::Vec3> now = worldPositions();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_NEAR(now[i].x, starts[i].x, NEAR) << when;
            EXPECT_NEAR(now[i].y, starts[i].y + dy, NEAR) << when;
            EXPECT_NEAR(now[i].z, starts[i].z, NEAR) << when;
        }
    }

    // Looks at the texts' own flags, so it can be true while the panel above them is hidden. It is
    // not the opposite of textsHidden(): a mixed set fails both, and an empty one passes both.
    bool textsShown() const {
        for (const engine::SceneObject* text : texts) {
            if (!text->activeSelf()) {
                return false;
            }
        }
        return true;
    }

    bool textsHidden() const {
        for (const engine::SceneObject* text : texts) {
            if (text->activeSelf()) {
                return false;
            }
        }
        return true;
    }

    // Runs the sequence to its end, noting the state whose step ran in each frame.
    std::vector<State> runToEnd(bool pressEveryFrame = false) {
        std::vector<State> ran;
        // A whole run takes 4 + 94 + 2 + 4 = 104 frames, so 400 is reached just by a sequence that
        // hangs. A call in the middle of a run returns the remaining frames.
        for (int frame = 0; frame < 400 && (ran.empty() || credits->state != State::START_WAITING); ++frame) {
            ran.push_back(credits->state);
            engine::InputSnapshot input;
            input.primaryWentDown = pressEveryFrame;
            input.selectWentDown = pressEveryFrame;
            // The stage's frame() has no up button, so the input is put together here.
            input.upWentDown = pressEveryFrame;
            e->setInput(input);
            e->frame(DT);
        }
        return ran;
    }

    animation::CreditsAnimationUp* credits = nullptr;
    engine::UiAlpha* background = nullptr;
    std::vector<engine::SceneObject*> texts;
    std::vector<engine::Vec3> starts;
};

const std::vector<std::pair<State, int>> DEFAULT_RUN = {
    {State::BACKGROUND_HALF_FADE_IN, 4}, {State::TEXT_UP, 94}, {State::BACKGROUND_FADE_IN, 2}, {State::BACKGROUND_FADE_OUT, 4}};

TEST(ScrollingCredits, TextsGoElevenDownScrollTwentyEightUpAndSeventeenDownAgain) {
    ScrollStage s(3);
    s.credits->startAnimation();
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.credits->state, State::BACKGROUND_HALF_FADE_IN);
    s.expectRaisedBy(-11.0f, "lowered at the start");
    for (int i = 0; i < 4; ++i) {
        s.frame(DT);
    }
    ASSERT_EQ(s.credits->state, State::TEXT_UP);
    EXPECT_NEAR(s.credits->BG_FULL_FADEIN_ALPHA_CALC, 0.84f, 1e-5f) << "the full fade starts where the half one ended";
    s.expectRaisedBy(-11.0f, "still during the half fade-in");
    s.frame(DT);
    s.expectRaisedBy(-11.0f + DT, "one unit a second");
    // Together with the frame above this makes 93 scroll frames, the last moment before the texts
    // pass 28.
    for (int i = 1; i < 93; ++i) {
        s.frame(DT);
    }
    ASSERT_EQ(s.credits->state, State::TEXT_UP);
    EXPECT_TRUE(s.textsShown());
    s.frame(DT);
    ASSERT_EQ(s.credits->state, State::BACKGROUND_FADE_IN);
    EXPECT_TRUE(s.textsHidden());
    // -11 + 28.2 - 17 = 0.2: the frame that ends the scroll both hides the texts and moves them
    // down.
    s.expectRaisedBy(OVERSHOOT, "back down by 17 at once");
    s.runToEnd();
    EXPECT_TRUE(s.textsShown()) << "shown again once the fade-out is over";
    EXPECT_FALSE(s.panel->activeSelf());
    // The fade-out may carry the alpha below zero, so the check does not ask for exactly 0.
    EXPECT_LE(s.background->alpha, 0.0f);
    s.expectRaisedBy(OVERSHOOT, "the run leaves them where they started but for the last frame's overshoot");
}

class ScrollingCreditsTiming : public ::testing::TestWithParam<bool> {};

// The parameter says whether primary, select and up go down in every frame; both rows must give
// the same run lengths.
TEST_P(ScrollingCreditsTiming, NoPressShortensAnyState) {
    ScrollStage s(2);
    s.credits->startAnimation();
    EXPECT_EQ(test::runsOf(s.runToEnd(GetParam())), DEFAULT_RUN);
}

INSTANTIATE_TEST_SUITE_P(Input, ScrollingCreditsTiming, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "EveryButtonEveryFrame" : "NoInput");
                         });

TEST(ScrollingCredits, TheSwapCoversTheGameScreenPutsTheCharacterToSleepThenShowsTheLevelSelectScreen) {
    ScrollStage s(1);
    s.credits->startAnimation();
    s.runToEnd();
    test::expectSwapInOrder(s, static_cast<int>(State::BACKGROUND_FADE_OUT));
}

// The second run lowers the texts from 0.2 and not from their first places, so it ends at 0.4.
TEST(ScrollingCredits, TwoRunsInARowAddOnlyTheirOvershoots) {
    ScrollStage s(2);
    s.credits->startAnimation();
    s.runToEnd();
    s.credits->startAnimation();
    s.runToEnd();
    s.expectRaisedBy(2.0f * OVERSHOOT, "after two runs");
}

TEST(ScrollingCredits, AStartDuringTheFullFadeLowersTheHiddenTextsAgainAndShowsThemOnlyAtTheEnd) {
    ScrollStage s(2);
    s.credits->startAnimation();
    // 4 + 94 + 1 frames: the first of the two full-fade frames has run and the texts are already
    // hidden.
    for (int i = 0; i < 99; ++i) {
        s.frame(DT);
    }
    ASSERT_EQ(s.credits->state, State::BACKGROUND_FADE_IN);
    s.credits->startAnimation();
    EXPECT_EQ(s.credits->state, State::BACKGROUND_HALF_FADE_IN);
    EXPECT_EQ(s.background->alpha, 0.0f);
    s.expectRaisedBy(OVERSHOOT - 11.0f, "lowered from where they were");
    // Four frames of half fade-in and 46 of scrolling. A restart does not show the texts again;
    // that waits for the end of the run.
    for (int i = 0; i < 50; ++i) {
        s.frame(DT);
        EXPECT_TRUE(s.textsHidden()) << "hidden through the scroll of the new run";
    }
    s.runToEnd();
    EXPECT_TRUE(s.textsShown());
    s.expectRaisedBy(2.0f * OVERSHOOT, "after the restarted run");
}

// The scroll is timed by its own distance and not by the position of a text, so an empty list
// changes no state's length and logs nothing.
TEST(ScrollingCredits, WithoutTextsTheTimingIsTheSame) {
    ScrollStage s(0);
    s.credits->startAnimation();
    EXPECT_EQ(test::runsOf(s.runToEnd()), DEFAULT_RUN);
    EXPECT_TRUE(s.e.log().empty());
}

}  // namespace

/*
 * Drives one credits card through fixed 0.15 s frames and checks which state ran in which frame,
 * what the fades leave behind and how the screens are swapped at the end. A stage builds the
 * screens, hands the card its handles and wakes the scene; a test then starts the card and feeds
 * it frames with or without a press. The state is noted before a frame runs, because the frame
 * itself may move the card on. A probe on the main object records how the screens stood when the
 * swap's message arrived.
 */
#include "animation/credits_animation.h"
#include "animation/credits_stage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace animation {
// Stands in the enum's own namespace because GoogleTest finds PrintTo by argument-dependent
// lookup; failed comparisons then print the state's number.
void PrintTo(CreditsAnimation::AnimationState state, std::ostream* out) { *out << "state " << static_cast<int>(state); }
}  // namespace animation

namespace {

using State = animation::CreditsAnimation::AnimationState;

// 0.15 s frames never land a fade exactly on its target: with the defaults the half fade-in, the
// logo, each line and the button take 7 frames, the full fade-in from 0.735 takes 6 and the
// fade-out 7.
constexpr float DT = 0.15f;

struct CardStage : test::CreditsStage {
    // Wires the card completely before wake(), so the start-up frame already runs with every
    // handle set. With 0 lines the card gets an empty list of texts.
    explicit CardStage(std::size_t lines) {
        card = &panel->addComponent<animation::CreditsAnimation>();
        card->gameCreditsPanel = panel->handle();
        card->gameBlock = engine::handleOf(*gameBlock);
        card->levelBlock = engine::handleOf(*levelBlock);
        card->gamePanel = gamePanel->handle();
        card->levelPanel = levelPanel->handle();
        background = &element(*panel, "credits.background");
        card->background = engine::handleOf(*background);
        logo = &e->scene().createObject("credits.logo", panel).addComponent<engine::Sprite>();
        // An uneven colour at full alpha: a later zero alpha must come from the card, and a change
        // to red, green or blue would show.
        logo->color = {0.9f, 0.8f, 0.7f, 1.0f};
        card->logo = engine::handleOf(*logo);
        button = &e->scene().createObject("credits.goLevel", panel).addComponent<engine::Sprite>();
        card->goLevelButton = engine::handleOf(*button);
        for (std::size_t i = 0; i < lines; ++i) {
            texts.push_back(&element(*panel, "credits.line." + std::to_string(i)));
            card->texts.push_back(engine::handleOf(*texts.back()));
        }
        // The lambda keeps this stage's address, so a stage must stay where it was built while its
        // probe can still be called.
        probe->readState = [this] { return static_cast<int>(card->state); };
        wake();
    }

    // The order is logo, background, button, then the lines, so a card of n lines gives 3 + n
    // values.
    std::vector<float> alphas() const {
        std::vector<float> all = {logo->alpha(), background->alpha, button->alpha()};
        for (const engine::UiAlpha* text : texts) {
            all.push_back(text->alpha);
        }
        return all;
    }

    animation::CreditsAnimation* card = nullptr;
    engine::UiAlpha* background = nullptr;
    engine::Sprite* logo = nullptr;
    engine::Sprite* button = nullptr;
    std::vector<engine::UiAlpha*> texts;
};

enum class Press { AfterTenWaitingFrames, EveryFrame, SelectAfterTenWaitingFrames };

struct RunCase {
    const char* name;
    std::size_t lines;
    Press press;
    // The state whose step ran in each frame, as runs of frames.
    std::vector<std::pair<State, int>> steps;
};

class CreditsCardRun : public ::testing::TestWithParam<RunCase> {};

// The loop ends when the card is back in START_WAITING after at least one frame; the limit of 200
// keeps a stuck card from hanging the test.
TEST_P(CreditsCardRun, BuildsUpWaitsForThePlayerAndFadesOutOnTheLevelSelectScreen) {
    const RunCase& c = GetParam();
    CardStage s(c.lines);
    s.card->startAnimation();
    EXPECT_TRUE(s.panel->activeSelf());
    std::vector<State> ran;
    int waited = 0;
    for (int frame = 0; frame < 200 && !(s.card->state == State::START_WAITING && !ran.empty()); ++frame) {
        const State before = s.card->state;
        // True in the eleventh waiting frame, when ten have been counted. That frame's step still
        // runs before the press is looked at, which is why the rows expect 11 waiting frames and
        // not 10.
        const bool waitOver = before == State::WAITING && waited == 10;
        waited += before == State::WAITING ? 1 : 0;
        ran.push_back(before);
        switch (c.press) {
            case Press::AfterTenWaitingFrames: s.frame(DT, waitOver); break;
            case Press::EveryFrame: s.frame(DT, true); break;
            case Press::SelectAfterTenWaitingFrames: s.frame(DT, false, waitOver); break;
        }
    }
    EXPECT_EQ(test::runsOf(ran), c.steps);
    EXPECT_EQ(s.alphas(), std::vector<float>(3 + c.lines, 0.0f));
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_FALSE(s.gamePanel->activeSelf());
    EXPECT_TRUE(s.levelPanel->activeSelf());
    EXPECT_EQ(s.probe->moments.size(), 1u);
}

// The line count scales just the text state: 7 frames a line give 7, 14 and 21. The full fade-in
// climbs 0.3 * 0.15 = 0.045 a frame, so from 0.735 it stands at 0.96 after five frames and passes
// 1 in the sixth.
INSTANTIATE_TEST_SUITE_P(
    Lines, CreditsCardRun,
    ::testing::Values(
        RunCase{"OneLineFadesInOnceAndTheButtonFollows", 1, Press::AfterTenWaitingFrames,
                {{State::BACKGROUND_HALF_FADE_IN, 7}, {State::LOGO_FADE_IN, 7}, {State::TEXT_FADE_IN, 7},
                 {State::BUTTON_FADE_IN, 7}, {State::WAITING, 11}, {State::BACKGROUND_FULL_FADE_IN, 6},
                 {State::ALL_FADE_OUT, 7}}},
        RunCase{"ThreeLinesOneAfterAnother", 3, Press::AfterTenWaitingFrames,
                {{State::BACKGROUND_HALF_FADE_IN, 7}, {State::LOGO_FADE_IN, 7}, {State::TEXT_FADE_IN, 21},
                 {State::BUTTON_FADE_IN, 7}, {State::WAITING, 11}, {State::BACKGROUND_FULL_FADE_IN, 6},
                 {State::ALL_FADE_OUT, 7}}},
        // The press is looked at after the step, so one in the frame the button arrives ends the
        // wait before a waiting step has run.
        RunCase{"PressesBeforeTheWaitAreIgnored", 2, Press::EveryFrame,
                {{State::BACKGROUND_HALF_FADE_IN, 7}, {State::LOGO_FADE_IN, 7}, {State::TEXT_FADE_IN, 14},
                 {State::BUTTON_FADE_IN, 7}, {State::BACKGROUND_FULL_FADE_IN, 6},
                 {State::ALL_FADE_OUT, 7}}},
        RunCase{"TheSelectButtonEndsTheWaitToo", 1, Press::SelectAfterTenWaitingFrames,
                {{State::BACKGROUND_HALF_FADE_IN, 7}, {State::LOGO_FADE_IN, 7}, {State::TEXT_FADE_IN, 7},
                 {State::BUTTON_FADE_IN, 7}, {State::WAITING, 11}, {State::BACKGROUND_FULL_FADE_IN, 6},
                 {State::ALL_FADE_OUT, 7}}}),
    [](const ::testing::TestParamInfo<RunCase>& row) { return std::string(row.param.name); });

TEST(CreditsCard, TheGoToLevelButtonClosesTheCardFromAnEarlyStateStartingTheFullFadeFromZero) {
    CardStage s(2);
    s.card->startAnimation();
    s.frame(DT);
    s.frame(DT);
    ASSERT_EQ(s.card->state, State::BACKGROUND_HALF_FADE_IN);
    s.card->clickGoToLevelButton();
    int frames = 0;
    while (s.card->state == State::BACKGROUND_FULL_FADE_IN && frames < 100) {
        s.frame(DT);
        ++frames;
        // One step of the full fade is 0.3 * 0.15 = 0.045. Two half-fade frames had brought the
        // background to about 0.21, so going on from there would give 0.255.
        if (frames == 1) {
            EXPECT_NEAR(s.background->alpha, 0.045f, 1e-6f) << "from 0, not from where the half fade had got to";
        }
    }
    // 0.3 of the alpha per second: 3.3 s from 0 to full, 23 frames of 0.15 s.
    EXPECT_EQ(frames, 23);
    // 23 frames last 3.45 s, just over the 3.33 s needed; after 22 the alpha would be 0.99.
    EXPECT_GE(static_cast<float>(frames) * DT, 1.0f / 0.3f);
    ASSERT_EQ(s.card->state, State::ALL_FADE_OUT);
    s.frame(DT);
    // The card closed before the logo's state was reached, yet one fade-out step leaves it at 1 -
    // 0.15: the fade-out writes a value counted down from 1 and does not lower the alpha the logo
    // had.
    EXPECT_NEAR(s.logo->alpha(), 0.85f, 1e-6f) << "the logo that never faded in flashes in with the fade-out";
    for (const engine::UiAlpha* text : s.texts) {
        EXPECT_NEAR(text->alpha, 0.85f, 1e-6f);
    }
}

TEST(CreditsCard, TheSwapCoversTheGameScreenPutsTheCharacterToSleepThenShowsTheLevelSelectScreen) {
    CardStage s(1);
    s.card->startAnimation();
    s.card->clickGoToLevelButton();
    // Thirty frames are the 23 of a full fade from zero plus the 7 of the fade-out, so the message
    // must arrive before the run is over.
    for (int i = 0; i < 30 && s.probe->moments.empty(); ++i) {
        s.frame(DT);
    }
    test::expectSwapInOrder(s, static_cast<int>(State::ALL_FADE_OUT));
}

TEST(CreditsCard, AStartDuringARunBeginsAgainWithEverythingHidden) {
    CardStage s(2);
    s.card->startAnimation();
    // Twenty frames are 7 for the background, 7 for the logo and 6 of the first line's 7, so the
    // restart comes with a line partly faded in.
    for (int i = 0; i < 20; ++i) {
        s.frame(DT);
    }
    ASSERT_EQ(s.card->state, State::TEXT_FADE_IN);
    s.card->startAnimation();
    EXPECT_EQ(s.card->state, State::BACKGROUND_HALF_FADE_IN);
    EXPECT_EQ(s.card->textIndex, 0);
    EXPECT_EQ(s.alphas(), std::vector<float>(5, 0.0f));
    EXPECT_EQ(s.logo->color.r, 0.9f) << "a sprite's colour keeps its red, green and blue";
}

TEST(CreditsCard, WithoutCreditLinesTheButtonFollowsTheLogoAfterOneLogLine) {
    CardStage s(0);
    s.card->startAnimation();
    // Background, logo and button need 21 frames, so 40 leave the card waiting for a while. The
    // exact log count shows that the missing line is reported once and not again in later frames.
    for (int i = 0; i < 40; ++i) {
        s.frame(DT);
    }
    EXPECT_EQ(s.card->state, State::WAITING);
    EXPECT_EQ(s.e.log().size(), 1u);
    EXPECT_TRUE(s.e.logContains("CreditsAnimation: no credit line 0"));
}

}  // namespace

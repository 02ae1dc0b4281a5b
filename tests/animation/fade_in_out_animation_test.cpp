/*
 * Checks how a fade moves a renderer's alpha and what it does at either end: jump back, turn round
 * or stop. A second renderer shares the same material, which shows whether the fade stays on its
 * own object. Tests set the fade's fields before waking the stage, then read the drawn alpha frame
 * by frame. The last test is about a rotation component that must leave its object alone.
 */
#include "animation/fade_in_out_animation.h"
#include "animation/rotate_animation.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Speed 1 in quarter-second frames: the alpha moves by exactly 0.25 a frame, so it lands on 1 and
// on 0 exactly, one frame before it passes beyond.
constexpr float DT = 0.25f;

// Both renderers start from one material with alpha 0.5, a value no fade starts or ends on, so an
// untouched alpha is easy to tell from a faded one.
struct FadeStage {
    FadeStage() {
        material = std::make_shared<engine::Material>();
        material->color = {0.2f, 0.4f, 0.6f, 0.5f};
        material->makeTransparentDiffuse();
        engine::SceneObject& object = e->scene().createObject("twinkle");
        renderer = &object.addComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(material);
        fade = &object.addComponent<animation::FadeInOutAnimation>();
        engine::SceneObject& other = e->scene().createObject("twinkle.other");
        otherRenderer = &other.addComponent<engine::MeshRenderer>();
        otherRenderer->setSharedMaterial(material);
    }

    // Wakes the objects; the scene-start step runs in the first frame, before the first fade.
    void wake() {
        // Kept out of the constructor so that a test can first change the fade's settings.
        e->scene().wake(renderer->object());
        e->scene().wake(otherRenderer->object());
    }

    // Reads the material the renderer draws with, not the shared one, which keeps its 0.5 while
    // this object fades.
    float alpha() const { return renderer->drawnMaterial()->color.a; }

    test::TestEngine e;
    std::shared_ptr<engine::Material> material;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshRenderer* otherRenderer = nullptr;
    animation::FadeInOutAnimation* fade = nullptr;
};

// The three flags choose the end rule: reverse turns the fade round at an end, and endless decides
// whether it goes on or finishes.
struct EndRuleCase {
    const char* name;
    bool fadeIn;
    bool reverse;
    bool endless;
    // The alpha at the end of frames 1 to 11; the fifth is the first to pass beyond 1 or 0.
    std::vector<float> alphas;
    bool finished;
};

class FadeEndRules : public ::testing::TestWithParam<EndRuleCase> {};

// The alphas are compared exactly, which works because multiples of 0.25 have no rounding error in
// a float.
TEST_P(FadeEndRules, EachEndRuleSetsItsValueExactlyAndTurnsOrStops) {
    const EndRuleCase& c = GetParam();
    FadeStage s;
    s.fade->fadeIn = c.fadeIn;
    s.fade->reverse = c.reverse;
    s.fade->endless = c.endless;
    s.wake();
    std::vector<float> alphas;
    for (std::size_t i = 0; i < c.alphas.size(); ++i) {
        s.e.runFrames(1, DT);
        alphas.push_back(s.alpha());
    }
    EXPECT_EQ(alphas, c.alphas);
    EXPECT_EQ(s.fade->finished, c.finished);
    EXPECT_EQ(s.renderer->drawnMaterial()->color.r, 0.2f) << "red, green and blue stay";
    EXPECT_EQ(s.otherRenderer->drawnMaterial()->color.a, 0.5f) << "the shared material is not faded";
}

// In the first row four frames reach 1, the fifth would give 1.25 and so starts over at 0, and the
// sixth gives 0.25. With reverse the fifth frame holds 1 and turns, so 0.75 follows. A fade there
// and back once passes its second end in frame 10 and finishes there, while one without reverse
// finishes in frame 5.
INSTANTIATE_TEST_SUITE_P(
    Rules, FadeEndRules,
    ::testing::Values(
        EndRuleCase{"InOverAndOver", true, false, true, {0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f}, false},
        EndRuleCase{"OutOverAndOver", false, false, true, {0.75f, 0.5f, 0.25f, 0, 1, 0.75f, 0.5f, 0.25f, 0, 1, 0.75f}, false},
        EndRuleCase{"InOnce", true, false, false, {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1, 1, 1}, true},
        EndRuleCase{"OutOnce", false, false, false, {0.75f, 0.5f, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        EndRuleCase{"InBackAndForth", true, true, true, {0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0.25f}, false},
        EndRuleCase{"OutBackAndForth", false, true, true, {0.75f, 0.5f, 0.25f, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 0.75f}, false},
        EndRuleCase{"InThereAndBackOnce", true, true, false, {0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, 0, 0, 0}, true},
        EndRuleCase{"OutThereAndBackOnce", false, true, false, {0.75f, 0.5f, 0.25f, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<EndRuleCase>& row) { return std::string(row.param.name); });

TEST(FadeInOut, AtSpeedZeroTheAlphaKeepsItsStartAndTheFadeNeverEnds) {
    for (const bool fadeIn : {true, false}) {
        FadeStage s;
        s.fade->speed = 0.0f;
        s.fade->fadeIn = fadeIn;
        s.fade->endless = false;
        s.wake();
        // The alpha takes its starting value, 0 or 1, in place of the material's 0.5. With no
        // movement it cannot pass an end, so even a fade that is not endless stays unfinished
        // after 25 seconds.
        s.e.runFrames(100, DT);
        EXPECT_EQ(s.alpha(), fadeIn ? 0.0f : 1.0f);
        EXPECT_FALSE(s.fade->finished);
    }
}

TEST(FadeInOut, AFrameThatBringsTheAlphaExactlyToItsEndDoesNotEndTheFade) {
    for (const bool fadeIn : {true, false}) {
        FadeStage s;
        s.fade->fadeIn = fadeIn;
        s.fade->endless = false;
        s.wake();
        // Four quarter steps land exactly on the end. The fade finishes when a step goes beyond
        // it, which the fifth does, so a fade takes one frame more than its distance suggests.
        s.e.runFrames(4, DT);
        EXPECT_EQ(s.alpha(), fadeIn ? 1.0f : 0.0f);
        EXPECT_FALSE(s.fade->finished) << "reaching the end is not passing it";
        s.e.runFrames(1, DT);
        EXPECT_TRUE(s.fade->finished);
    }
}

// The first two values are 0 and not the material's 0.5: the starting alpha is already in place
// while the fade waits.
TEST(FadeInOut, TheFadeWaitsForItsDelay) {
    FadeStage s;
    s.fade->delay = 0.5f;
    s.wake();
    std::vector<float> alphas;
    for (int i = 0; i < 4; ++i) {
        s.e.runFrames(1, DT);
        alphas.push_back(s.alpha());
    }
    // Two frames bring the waited time to the delay; the third is the first no longer below it.
    EXPECT_EQ(alphas, (std::vector<float>{0, 0, 0.25f, 0.5f}));
}

// Speed, direction and reverse are set to values that would show a turn within 60 frames; angle
// and position must still be exactly what they were.
TEST(RotateAnimation, WhateverItsSettingsTheObjectNeverTurns) {
    test::TestEngine e;
    engine::SceneObject& object = e->scene().createObject("decoration");
    object.localRotationY = 30.0f;
    auto& rotate = object.addComponent<animation::RotateAnimation>();
    rotate.speed = 100.0f;
    rotate.clockWise = false;
    rotate.reverse = true;
    e->scene().wake(object);
    e.runFrames(60);
    EXPECT_EQ(object.localRotationY, 30.0f);
    EXPECT_EQ(object.localPosition, engine::Vec3(0.0f));
}

}  // namespace

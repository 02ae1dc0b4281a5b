/*
 * Drives single cubes, each made from its template in a bare scene, through damage, countdown,
 * fading, the kill motion and the link marks. The fixture's make() instantiates the template for a
 * cell code and stores the decoded code in the cube. A test then adjusts fields, calls the cube
 * and steps the engine frame by frame before reading the result. Messages sent on the way are
 * collected by name, so tests can check which were sent and in what order. A cube destroys itself
 * when its fade ends, so tests that run that long keep a handle and do not touch the reference
 * afterwards.
 */
#include "audio/audio_messages.h"
#include "board/board_messages.h"
#include "board/cube.h"

#include "board/cell_code.h"
#include "engine/audio_source.h"
#include "engine/material.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/text_mesh.h"
#include "scene/game_scene.h"
#include "support/message_names.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The length of one frame: 60 frames make a second, which is how the frame counts below turn into
// fades and countdowns.
constexpr float DT = 1.0f / 60.0f;

// A cube made from the game's own template, standing alone in a bare scene.
struct CubeStage : ::testing::Test {
    // The templates must be registered before make() can instantiate one. The trace is set for the
    // fixture's whole life, so a test that compares messages sees those of its set-up as well.
    CubeStage() {
        scene::registerTemplates(*e);
        e->messages().setTrace([this](std::string_view name) { messages.emplace_back(name); });
    }

    // Only the kind selects the template; the full code, with its link or seconds, goes into
    // cubeInfo afterwards. For "tm01*__05" that means the timer's template and 5 seconds left. No
    // frame has run when this returns, so a test can still change cubeInfo before the cube's first
    // frame.
    board::Cube& make(const std::string& code) {
        engine::SceneObject* object = e->templates().instantiate(e->scene(), "Prefabs/" + board::decodeCellCode(code).kind());
        if (object == nullptr) {
            throw std::invalid_argument("no cube template for " + code);
        }
        auto& cube = *object->getComponent<board::Cube>();
        cube.cubeInfo = board::decodeCellCode(code);
        return cube;
    }

    // Reads the material that is drawn, so a changed material is measured too. It must exist:
    // there is no null check.
    static float alpha(board::Cube& cube) { return cube.cubeMaterialRenderer->drawnMaterial()->color.a; }

    test::TestEngine e;
    std::vector<std::string> messages;
};

TEST_F(CubeStage, DamageBelowHealthOnlyWearsTheCubeDown) {
    board::Cube& cube = make("d");
    cube.cubeInfo.health = 2;
    // 2 - 1 leaves 1, and nothing but the health may change. The second hit reaches 0, and
    // falling, isDied and the transparent material must then come together, within the call and
    // without a frame between.
    cube.breakCube(1);
    EXPECT_EQ(cube.cubeInfo.health, 1);
    EXPECT_FALSE(cube.falling);
    EXPECT_FALSE(cube.isDied);
    EXPECT_FALSE(cube.cubeMaterialRenderer->material().transparent);
    cube.breakCube(1);
    EXPECT_EQ(cube.cubeInfo.health, 0);
    EXPECT_TRUE(cube.falling);
    EXPECT_TRUE(cube.isDied);
    EXPECT_TRUE(cube.cubeMaterialRenderer->material().transparent);
    EXPECT_EQ(cube.cubeMaterialRenderer->material().shader, engine::TRANSPARENT_DIFFUSE_SHADER);
}

TEST_F(CubeStage, ARemoversDamageBreaksADoubleCubeAtOnce) {
    board::Cube& cube = make("d");
    cube.cubeInfo.health = 2;
    // Damage is an amount, not a count of hits: 2 - 2 reaches 0 in one call.
    cube.breakCube(2);
    EXPECT_TRUE(cube.isDied);
    EXPECT_EQ(cube.cubeInfo.health, 0);
}

TEST_F(CubeStage, ABrokenLockCubeStopsAndHidesItsLockEffect) {
    board::Cube& cube = make("l");
    e.runFrames(1);
    cube.playLockAnimation();
    // Asserted first, because the checks after the break would also hold for an effect that never
    // started.
    ASSERT_TRUE(cube.playerLockParticle->isPlaying());
    ASSERT_TRUE(cube.playerLockParticle->object().activeSelf());
    cube.breakCube(1);
    EXPECT_FALSE(cube.playerLockParticle->isPlaying());
    EXPECT_FALSE(cube.playerLockParticle->object().activeSelf());
}

TEST_F(CubeStage, TheDoubleCubesChangeTakesTheChangedMaterialAndItsEffectOnlyOnTheFirstArrival) {
    board::Cube& cube = make("d");
    cube.cubeInfo.health = 2;
    e.runFrames(1);
    cube.changeDoubleCubeMaterial();
    EXPECT_TRUE(cube.doubleCubeChangeParticle->isPlaying());
    ASSERT_NE(cube.cubeMaterialRenderer->drawnMaterial(), nullptr);
    EXPECT_EQ(cube.cubeMaterialRenderer->drawnMaterial()->name, "Untitled-1");
    // Stopped by hand, so that if the effect plays at the end, only the second change can have
    // started it.
    cube.doubleCubeChangeParticle->stop();
    cube.breakCube(1);
    cube.changeDoubleCubeMaterial();
    EXPECT_FALSE(cube.doubleCubeChangeParticle->isPlaying()) << "health 1 left: no change effect";
}

TEST_F(CubeStage, TheChangedDoubleCubeFadesToo) {
    board::Cube& cube = make("d");
    cube.cubeInfo.health = 1;
    e.runFrames(1);
    cube.changeDoubleCubeMaterial();
    cube.breakCube(1);
    // 30 frames are half a second of a one-second fade, hence alpha 0.5. The tolerance of 0.02 is
    // a little more than one frame's share, 1/60 or about 0.017.
    e.runFrames(30);
    EXPECT_EQ(cube.cubeMaterialRenderer->drawnMaterial()->name, "Untitled-1");
    EXPECT_NEAR(alpha(cube), 0.5f, 0.02f);
}

TEST_F(CubeStage, TheKindsWithASoundTakeTheirAudioSourceAndAskForItsData) {
    for (const char* code : {"t_01", "b_01", "d", "rm01", "n_01", "l"}) {
        board::Cube& cube = make(code);
        e.runFrames(1);
        ASSERT_NE(cube.cubeAudio.get(), nullptr) << code;
        // Loading may still be under way after one frame, so either state proves that the data was
        // asked for.
        EXPECT_TRUE(cube.cubeAudio->clip->loaded || cube.cubeAudio->clip->loading) << code;
    }
    for (const char* code : {"o", "f", "bc01", "td01", "tm01*__05"}) {
        board::Cube& cube = make(code);
        e.runFrames(1);
        EXPECT_EQ(cube.cubeAudio.get(), nullptr) << code;
    }
}

struct CountCase {
    const char* name;
    float seconds;
    const char* shown;
};

class CountFormat : public CubeStage, public ::testing::WithParamInterface<CountCase> {};

// The same seconds go through countText() directly and through a timer's label, so the two cannot
// drift apart.
TEST_P(CountFormat, TheTimerShowsWholeSecondsHalvesAwayFromZero) {
    EXPECT_EQ(board::Cube::countText(GetParam().seconds), GetParam().shown);
    board::Cube& cube = make("tm01*__05");
    cube.cubeInfo.timeRemain = GetParam().seconds;
    e.runFrames(1);
    EXPECT_EQ(cube.lifeTimeText->text, GetParam().shown) << "shown before the first frame";
}

// 4.5 must give 5, where rounding halves to the even number would give 4. -0.01 must give "0" and
// not "-0", since a countdown can step slightly below zero in its last frame.
INSTANTIATE_TEST_SUITE_P(Counts, CountFormat,
                         ::testing::Values(CountCase{"UpFromPointSix", 4.6f, "5"}, CountCase{"DownFromPointFour", 4.4f, "4"},
                                           CountCase{"BelowOneHalf", 0.3f, "0"}, CountCase{"HalfGoesUp", 4.5f, "5"},
                                           CountCase{"Whole", 5.0f, "5"}, CountCase{"JustBelowZero", -0.01f, "0"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CubeStage, ATimerWaitsForTheReleaseThenCountsDownAndFalls) {
    board::Cube& cube = make("tm01*__05");
    // Two seconds pass with the cube still waiting, enough to show 3 if the countdown ran.
    e.runFrames(120);
    EXPECT_EQ(cube.lifeTimeText->text, "5");
    EXPECT_FLOAT_EQ(cube.cubeInfo.timeRemain, 5.0f) << "no countdown while the board waits";

    cube.introAnimationWaiting = false;
    e.runFrames(60);
    EXPECT_NEAR(cube.cubeInfo.timeRemain, 4.0f, 0.001f);
    EXPECT_EQ(cube.lifeTimeText->text, "4");
    EXPECT_TRUE(messages.empty());

    // 60 + 245 = 305 frames, five more than the 300 that 5 seconds take. The cube has begun to
    // fall, but its one-second fade is far from over, so the reference can still be read.
    e.runFrames(245);
    EXPECT_TRUE(cube.falling);
    EXPECT_FALSE(cube.isDied) << "a timer that runs out has not been broken";
    EXPECT_FALSE(cube.lifeTimeText->object().activeSelf());
    EXPECT_TRUE(cube.cubeMaterialRenderer->material().transparent);
    // The whole list is compared: running out sends this one message and no other during the test.
    EXPECT_EQ(messages, test::messageNames({board::CLEAR_CUBE_FROM_OBJECTS_MESSAGE}));
}

TEST_F(CubeStage, AHiddenTimerDoesNotCountDown) {
    board::Cube& cube = make("tm01*__05");
    // Released from its wait, so that being inactive is the one thing left to hold the countdown.
    cube.introAnimationWaiting = false;
    cube.object().setActive(false);
    e.runFrames(60);
    EXPECT_FLOAT_EQ(cube.cubeInfo.timeRemain, 5.0f);
}

TEST_F(CubeStage, ABrokenCubeSinksFadesAndIsGoneAfterOneSecond) {
    board::Cube& cube = make("o");
    // The reference dangles once the cube is destroyed; the handle turns empty instead and can
    // still be asked.
    const engine::Handle<board::Cube> handle = engine::handleOf(cube);
    e.runFrames(1);
    cube.breakCube(1);
    e.runFrames(30);
    EXPECT_NEAR(alpha(cube), 0.5f, 0.001f);
    EXPECT_LT(cube.object().worldPosition().y, 0.0f);
    for (const auto& symbol : cube.symbolRenderers) {
        EXPECT_LE(symbol->drawnMaterial()->color.a, alpha(cube) + 1e-6f) << "the cap and symbol fade with the cube";
    }
    // 30 + 31 = 61 frames, one more than a full second, so that rounding in the summed frame times
    // cannot leave the cube alive at the check.
    e.runFrames(31);
    EXPECT_TRUE(handle.empty());
}

TEST_F(CubeStage, ACubeBothSinkingAndHidingFadesTwiceAsFast) {
    board::Cube& sinking = make("o");
    board::Cube& both = make("o");
    const engine::Handle<board::Cube> bothHandle = engine::handleOf(both);
    e.runFrames(1);
    sinking.breakCube(1);
    both.breakCube(1);
    both.hideCude();
    // Sinking and hiding each take their own share of alpha per frame. After 15 frames, a quarter
    // of a second, one share leaves 0.75 and two leave 0.5.
    e.runFrames(15);
    EXPECT_NEAR(alpha(sinking), 0.75f, 0.001f);
    EXPECT_NEAR(alpha(both), 0.5f, 0.001f);
    // 31 frames in all: at double speed 62/60 of the fade is spent, so this cube is gone while the
    // one that only sinks is about half faded.
    e.runFrames(16);
    EXPECT_TRUE(bothHandle.empty());
}

TEST_F(CubeStage, AHiddenCubeFadesInPlace) {
    board::Cube& cube = make("f");
    // A position away from the origin, so that a cube which sinks or is reset shows up in the
    // comparison below.
    cube.object().localPosition = {2.0f, 0.0f, -1.0f};
    e.runFrames(1);
    cube.hideCude();
    e.runFrames(30);
    EXPECT_EQ(cube.object().localPosition, engine::Vec3(2.0f, 0.0f, -1.0f));
    EXPECT_NEAR(alpha(cube), 0.5f, 0.001f);
}

TEST_F(CubeStage, TheKillMotionRisesWaitsAndEndsExactlyOnItsTarget) {
    board::Cube& cube = make("o");
    cube.object().localPosition = {3.0f, 0.0f, -2.0f};
    e.runFrames(1);
    // The target is set before killPlayer() starts the motion.
    cube.killPosition = {0.0f, 0.5f, -1.0f};
    cube.killPlayer();
    EXPECT_TRUE(cube.killParticle->isPlaying());
    e.runFrames(1);
    EXPECT_NEAR(cube.object().localPosition.y, 0.5586f + DT, 0.001f) << "the first frame rises atan(0.625) + dt";

    int frames = 0;
    float speedBefore = 0.0f;
    // The limit of 1000 frames ends the loop if the motion never does; the assertion after it then
    // fails. speedBefore keeps the speed from before the latest frame, as the last frame is the
    // one allowed to reach 1.
    while (cube.killing && frames < 1000) {
        speedBefore = cube.downSpeed;
        e.runFrames(1);
        ++frames;
    }
    ASSERT_FALSE(cube.killing);
    // Compared exactly, without a tolerance: the motion must end on the target itself, however far
    // its last step would have carried it.
    EXPECT_EQ(cube.object().worldPosition(), cube.killPosition);
    EXPECT_LT(speedBefore, 1.0f) << "the descent ends at the latest in the frame its speed reaches 1";
    EXPECT_EQ(alpha(cube), 0.0f);
    EXPECT_NEAR(cube.object().localScale.x, 0.2f, 0.01f);
    // Order counts here, and nothing else may be sent from the making of the cube to the end of
    // the motion.
    EXPECT_EQ(messages, test::messageNames({audio::PLAY_OLUM_YUKARI_SOUND_MESSAGE, audio::PLAY_OLUM_ASAGI_SOUND_MESSAGE,
                                            board::KILL_PLAYER_ANIMATION_MESSAGE}));
}

TEST_F(CubeStage, ShowingAHiddenCubePlaysItsBirthEffect) {
    board::Cube& cube = make("o_01-b_01");
    cube.object().setActive(false);
    cube.activate();
    EXPECT_TRUE(cube.object().activeSelf());
    EXPECT_TRUE(cube.bornParticle->isPlaying());
    EXPECT_TRUE(cube.bornParticle->object().activeInHierarchy()) << "shown to be seen";
}

// The mark is built only on the cubes that show it; one built after a fade began fades with it.
TEST_F(CubeStage, TheRemoversMarkIsBuiltWhereItShowsAndFadesWithACubeThatBeganFadingHidden) {
    const board::Cube& plain = make("o");
    const board::Cube& linked = make("o_01-rm01");
    board::Cube& fading = make("o_02-rm01");
    fading.object().setActive(false);
    // The fade is asked for while the cube is inactive and before its first frame, so there is no
    // mark yet that could be made transparent. The mark must pick up the running fade when it is
    // built.
    fading.hideCude();
    e.runFrames(1);
    EXPECT_EQ(plain.removerLinkMark.built(), nullptr);
    ASSERT_NE(linked.removerLinkMark.built(), nullptr);
    EXPECT_TRUE(linked.removerLinkMark.built()->activeSelf());
    EXPECT_EQ(fading.removerLinkMark.built(), nullptr) << "hidden: its first frame is still to come";

    fading.object().setActive(true);
    e.runFrames(1);
    const engine::SceneObject* mark = fading.removerLinkMark.built();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    // Without this count, a mark with no children would pass the loop unchecked.
    ASSERT_EQ(mark->childCount(), 2u);
    for (std::size_t i = 0; i < mark->childCount(); ++i) {
        const engine::Material* material = mark->child(i).getComponent<engine::MeshRenderer>()->drawnMaterial();
        EXPECT_TRUE(material->transparent);
        EXPECT_FLOAT_EQ(material->color.a, alpha(fading));
    }
    // Shows that the fade had really begun; at alpha 1 the comparison in the loop would prove
    // little.
    EXPECT_LT(alpha(fading), 1.0f);
}

struct LinkCountCase {
    const char* name;
    const char* code;
    // Dots of the cube's own number, and of the remover that takes it away.
    std::size_t ownDots;
    std::size_t removerDots;
    // The own number written out where dots would be too many to count ("" for none).
    const char* ownText;
};

class LinkCount : public CubeStage, public ::testing::WithParamInterface<LinkCountCase> {
protected:
    // What a row of the link mark shows: its dots, or the number written out.
    static const engine::SceneObject* row(const board::Cube& cube, const std::string& name) {
        // built() gives null where no mark was made. A missing mark and a missing row both end as
        // null, which dots() counts as 0.
        const engine::SceneObject* mark = cube.linkCountMark.built();
        if (mark == nullptr) {
            return nullptr;
        }
        for (std::size_t i = 0; i < mark->childCount(); ++i) {
            if (mark->child(i).name() == name) {
                return &mark->child(i);
            }
        }
        return nullptr;
    }

    static std::size_t dots(const board::Cube& cube, const std::string& name) {
        const engine::SceneObject* found = row(cube, name);
        return found != nullptr ? found->childCount() : 0;
    }
};

// Link 1 and link 2 of one kind tell apart on the source and on what it acts on, in dots of one
// colour whatever the kind's own.
TEST_P(LinkCount, ShowsTheLinksNumberOnTheSourceAndOnWhatItActsOn) {
    const LinkCountCase& row = GetParam();
    board::Cube& cube = make(row.code);
    e.runFrames(1);
    // A cube with nothing to show may have no mark or an inactive one; either counts as unmarked.
    // A written number counts as marked although it has no dots.
    const bool marked = row.ownDots > 0 || row.removerDots > 0 || *row.ownText != '\0';
    const engine::SceneObject* mark = cube.linkCountMark.built();
    ASSERT_EQ(mark != nullptr && mark->activeSelf(), marked);
    EXPECT_EQ(dots(cube, "ownLink"), row.ownDots);
    EXPECT_EQ(dots(cube, "removerLinkCount"), row.removerDots);
    // The class name is needed because the local variable row hides the function of that name.
    const engine::SceneObject* own = LinkCount::row(cube, "ownLink");
    const auto* text = own != nullptr ? own->getComponent<engine::TextMesh>() : nullptr;
    EXPECT_EQ(text != nullptr ? text->text : std::string(), row.ownText);
}

// The two numbers of one code are counted apart: "t_01-rm03" shows 1 dot for its own link and 3
// for its remover. A bridge's link gives no dots at all. Four is still dots and seven is written;
// these rows do not settle where between them the change comes.
INSTANTIATE_TEST_SUITE_P(
    Codes, LinkCount,
    ::testing::Values(LinkCountCase{"TransferOne", "t_01", 1, 0, ""}, LinkCountCase{"TransferTwo", "t_02", 2, 0, ""},
                      LinkCountCase{"DestinationTwo", "td02", 2, 0, ""}, LinkCountCase{"RemoverOne", "rm01", 1, 0, ""},
                      LinkCountCase{"RemoverTwo", "rm02", 2, 0, ""},
                      LinkCountCase{"TakenByRemoverOne", "o_01-rm01", 0, 1, ""},
                      LinkCountCase{"TakenByRemoverTwo", "o_02-rm02", 0, 2, ""},
                      LinkCountCase{"TransferTakenByRemoverThree", "t_01-rm03", 1, 3, ""},
                      LinkCountCase{"TransferFourIsStillDots", "t_04", 4, 0, ""},
                      LinkCountCase{"TransferSevenIsWritten", "t_07", 0, 0, "7"},
                      LinkCountCase{"ShownByABridgeIsNoLinkToCount", "bc01-b_01", 0, 0, ""},
                      LinkCountCase{"Ordinary", "o", 0, 0, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CubeStage, AWrittenLinkNumberGoesWhenItsCubeBeginsToGo) {
    board::Cube& cube = make("t_12");
    e.runFrames(1);
    const engine::SceneObject* mark = cube.linkCountMark.built();
    ASSERT_NE(mark, nullptr);
    // Asserted because the next lines index the first entry.
    ASSERT_EQ(cube.linkNumberTexts.size(), 1u);
    EXPECT_TRUE(cube.linkNumberTexts[0]->object().activeSelf());
    // No frame runs between the break and the check, so the number must be hidden by the call
    // itself and not by the fade.
    cube.breakCube(1);
    EXPECT_FALSE(cube.linkNumberTexts[0]->object().activeSelf()) << "a count left standing over a sinking cube";
}

TEST_F(CubeStage, TheTutorialArrowOfAFinishCubeStartsHiddenAndFollowsShowAndHide) {
    board::Cube& cube = make("f");
    // No frame runs in this test: the arrow must be there, hidden, as soon as the cube is made,
    // and showing and hiding must act at once.
    ASSERT_NE(cube.tutorialArrow.get(), nullptr);
    EXPECT_FALSE(cube.tutorialArrow->activeSelf());
    cube.showArrow();
    EXPECT_TRUE(cube.tutorialArrow->activeSelf());
    cube.hideArrow();
    EXPECT_FALSE(cube.tutorialArrow->activeSelf());
}

}  // namespace

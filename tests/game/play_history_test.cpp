/*
 * Checks that undo puts a level back exactly as it stood before a step. The pattern is to take a
 * picture of the board, walk a step, undo it and compare a second picture with the first, field by
 * field. The pictures are plain copies, because the cubes they describe may be destroyed and made
 * again in between. Later tests cover undo during a walk, a loss, a win and an intro card, the
 * effects that cubes build when first played, presses that span several frames, the step counter
 * and the restart key.
 */
#include "board/cube.h"
#include "board/grid_place.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/particle_effect.h"
#include "engine/mesh_renderer.h"
#include "engine/object_handles.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "game/game_script.h"
#include "player/player.h"
#include "scene/screen_flow.h"
#include "screens/panel_transition.h"
#include "support/case_name.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using app::ScriptKey;

// The undo pack: 1 ordinary cubes and a double cube, 2 a bridge, 3 a new section with a second
// character, 4 a remover, 5 a transfer to a standing destination, 6 one to a destination walked
// off, 7 a lock and two characters, 8 a running timer, 9 an edge and a finish reached too soon,
// 10 an intro card, 11 two characters, 12 a one-step win.
constexpr std::int32_t DOUBLE_LEVEL = 1;
constexpr std::int32_t BRIDGE_LEVEL = 2;
constexpr std::int32_t LOCK_LEVEL = 7;
constexpr std::int32_t EDGE_LEVEL = 9;
constexpr std::int32_t INTRO_LEVEL = 10;
constexpr std::int32_t TWO_CHARACTERS_LEVEL = 11;
// The pack's last level, and it must stay last: the win test waits for the ending, which only the
// last level's win brings, so a level added after it makes that test wait in vain.
constexpr std::int32_t WIN_LEVEL = 12;
// Long enough for a broken cube to sink away and be destroyed: what undo puts back is then made
// anew, not found still sinking.
constexpr int SUNK_FRAMES = 75;
// A timer runs on while the undo is under way: the step's start and the undo each fall somewhere
// in their frames.
constexpr float TIMER_SLACK = 2.0f * test::GameHarness::DT;

// A cube's state copied out by value, so it outlives the cube. pictureOf fills these fields by
// position: a new field has to go in at the same place in both.
struct CubePicture {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::string code;
    std::int32_t health = 0;
    bool shown = false;
    bool died = false;
    bool falling = false;
    bool changedLook = false;
    bool lockEffect = false;
    engine::Vec3 position{0.0f};
    engine::Vec3 scale{0.0f};
    // Minus one when the cube has no renderer or no material, see alphaOf.
    float alpha = 0.0f;
    bool timer = false;
    float timeRemain = 0.0f;
};

struct CharacterPicture {
    player::PlayerInfo pInfo;
    engine::Vec3 position{0.0f};
    float rotation = 0.0f;
    bool shown = false;
    bool locked = false;
    bool finished = false;
    bool falling = false;
    bool walking = false;
    // True during either of the two ways a character disappears, the death animation or the hiding
    // one.
    bool dying = false;
    // How many moves are waiting. Undo must not leave any behind, or the character would walk on
    // by itself.
    std::size_t queued = 0;
};

// What a step can change, read straight off the scene.
struct BoardPicture {
    // Row by row, then column by column, leaving out empty cells. Two pictures of the same board
    // therefore list their cubes in the same order.
    std::vector<CubePicture> cubes;
    std::vector<CharacterPicture> characters;
    std::vector<board::DeletedCube> deletedCubes;
    // Cube objects on the platform that no cell holds, standing or sinking away.
    int strayCubes = 0;
    int sinkingCubes = 0;
    bool isGameOver = false;
    bool gameOverTextFading = false;
    float gameOverTextAlpha = 0.0f;
};

// Reads the material that is actually drawn. The -1 cannot be mistaken for a real alpha, so a cube
// that lost its material does not compare equal to one that has it.
float alphaOf(board::Cube& cube) {
    auto* renderer = cube.cubeMaterialRenderer.get();
    const engine::Material* material = renderer != nullptr ? renderer->drawnMaterial() : nullptr;
    return material != nullptr ? material->color.a : -1.0f;
}

// Needs a level on the board, as the grid and the platform are used without a check. It works in
// two passes: the cubes held by cells first, then the platform's children for cubes that no cell
// holds.
BoardPicture pictureOf(test::GameHarness& h) {
    BoardPicture picture;
    game::GameScript& game = h.game();
    const board::CubeGrid& grid = *game.board.platformCubes;
    // Remembers the cubes found in cells, so that the second pass can tell them from leftovers.
    std::vector<const board::Cube*> onGrid;
    for (std::int32_t row = 0; row < grid.rows(); ++row) {
        for (std::int32_t column = 0; column < grid.columns(); ++column) {
            board::Cube* cube = grid.at(row, column).get();
            if (cube == nullptr) {
                continue;
            }
            onGrid.push_back(cube);
            const auto* lock = cube->playerLockParticle.get();
            // The values must follow the order of CubePicture's fields.
            picture.cubes.push_back({row, column, cube->cubeInfo.cubeRealCode, cube->cubeInfo.health,
                                     cube->object().activeSelf(), cube->isDied, cube->falling, cube->changedLook,
                                     lock != nullptr && lock->object().activeSelf(), cube->object().localPosition,
                                     cube->object().localScale, alphaOf(*cube), cube->cubeInfo.isTimer,
                                     cube->cubeInfo.timeRemain});
        }
    }
    const engine::SceneObject& platform = *game.board.platform;
    for (std::size_t i = 0; i < platform.childCount(); ++i) {
        const engine::SceneObject& child = platform.child(i);
        const auto* cube = child.getComponent<board::Cube>();
        // Skips children that are not cubes, those that are hidden and those already counted
        // through their cell.
        if (cube == nullptr || !child.activeSelf() || std::find(onGrid.begin(), onGrid.end(), cube) != onGrid.end()) {
            continue;
        }
        // The condition picks one of the two counters and the increment applies to that one: a
        // falling cube counts as sinking, any other as a stray.
        ++(cube->falling ? picture.sinkingCubes : picture.strayCubes);
    }
    for (const auto& handle : game.board.playerCubes) {
        // Each handle is followed without a check, so a picture can be taken only while all the
        // characters exist.
        const player::Player& character = *handle.get();
        picture.characters.push_back({character.pInfo, character.object().localPosition,
                                      character.object().localRotationY, character.object().activeSelf(),
                                      character.locked, character.finished, character.falling, character.walking,
                                      character.dieAnimationPlaying || character.hidePlayerAnim,
                                      character.moveQueue.size()});
    }
    picture.deletedCubes = game.board.deletedCubes;
    picture.isGameOver = game.rules.isGameOver;
    picture.gameOverTextFading = game.rules.startGameOverTextAnimationEnabled;
    picture.gameOverTextAlpha = game.rules.gameOverTextCanvas->alpha;
    return picture;
}

// The earlier picture comes first. A failed ASSERT in here ends this function and not the calling
// test, which goes on with its next line.
void expectSameBoard(const BoardPicture& before, const BoardPicture& after, float timerSlack = TIMER_SLACK) {
    // The sizes must match before the loop uses one index for both lists.
    ASSERT_EQ(after.cubes.size(), before.cubes.size()) << "cubes standing";
    for (std::size_t i = 0; i < before.cubes.size(); ++i) {
        const CubePicture& b = before.cubes[i];
        const CubePicture& a = after.cubes[i];
        // Names the cell in each failure below, since the index alone says little once empty cells
        // are left out.
        SCOPED_TRACE("cube at row " + std::to_string(b.row) + ", column " + std::to_string(b.column));
        // The place is compared too: if one cube vanished and another appeared elsewhere, the
        // sizes would agree and the lists would still be shifted.
        EXPECT_EQ(a.row, b.row);
        EXPECT_EQ(a.column, b.column);
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.health, b.health);
        EXPECT_EQ(a.shown, b.shown);
        EXPECT_EQ(a.died, b.died);
        EXPECT_EQ(a.falling, b.falling);
        EXPECT_EQ(a.changedLook, b.changedLook);
        EXPECT_EQ(a.lockEffect, b.lockEffect);
        // Compared exactly, without a tolerance: undo has to restore the stored position, not one
        // that is merely near.
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.alpha, b.alpha);
        EXPECT_EQ(a.timer, b.timer);
        // The one tolerant comparison, because a timer goes on counting in the frames around the
        // step and the undo.
        EXPECT_NEAR(a.timeRemain, b.timeRemain, timerSlack);
    }
    EXPECT_EQ(after.strayCubes, before.strayCubes) << "a cube the step broke must not linger beside its remake";
    EXPECT_EQ(after.sinkingCubes, before.sinkingCubes) << "nor sink on under it";
    ASSERT_EQ(after.characters.size(), before.characters.size());
    for (std::size_t i = 0; i < before.characters.size(); ++i) {
        const CharacterPicture& b = before.characters[i];
        const CharacterPicture& a = after.characters[i];
        SCOPED_TRACE("character " + std::to_string(i));
        EXPECT_EQ(a.pInfo.code, b.pInfo.code);
        EXPECT_EQ(a.pInfo.x, b.pInfo.x);
        EXPECT_EQ(a.pInfo.y, b.pInfo.y);
        // The cell the character came from is part of its state and must be restored along with
        // the cell it stands on.
        EXPECT_EQ(a.pInfo.beforeX, b.pInfo.beforeX);
        EXPECT_EQ(a.pInfo.beforeY, b.pInfo.beforeY);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.shown, b.shown);
        EXPECT_EQ(a.locked, b.locked);
        EXPECT_EQ(a.finished, b.finished);
        EXPECT_EQ(a.falling, b.falling);
        EXPECT_EQ(a.walking, b.walking);
        EXPECT_EQ(a.dying, b.dying);
        EXPECT_EQ(a.queued, b.queued);
    }
    ASSERT_EQ(after.deletedCubes.size(), before.deletedCubes.size()) << "broken destinations";
    for (std::size_t i = 0; i < before.deletedCubes.size(); ++i) {
        EXPECT_EQ(after.deletedCubes[i].i, before.deletedCubes[i].i);
        EXPECT_EQ(after.deletedCubes[i].j, before.deletedCubes[i].j);
        EXPECT_EQ(after.deletedCubes[i].cubeNumber, before.deletedCubes[i].cubeNumber);
        EXPECT_EQ(after.deletedCubes[i].cubeCode, before.deletedCubes[i].cubeCode);
    }
    EXPECT_EQ(after.isGameOver, before.isGameOver);
    EXPECT_EQ(after.gameOverTextFading, before.gameOverTextFading);
    EXPECT_EQ(after.gameOverTextAlpha, before.gameOverTextAlpha);
}

// A level of the undo pack with one frame run, plus the helper that walks a step to its end.
struct UndoStage {
    explicit UndoStage(std::int32_t level) {
        h.startLevel(level);
        h.frames(1);
    }

    // True when no character is walking or has moves waiting.
    bool still() {
        for (const auto& handle : h.game().board.playerCubes) {
            const player::Player* character = handle.get();
            // A falling character is not waited for. Otherwise a step off the edge might hold up
            // walk until its limit of 300 frames.
            if (character != nullptr && !character->falling && (character->walking || !character->moveQueue.empty())) {
                return false;
            }
        }
        return true;
    }

    // One key's step walked to its end, then `settle` frames more.
    void walk(ScriptKey key, int settle = SUNK_FRAMES) {
        h.key(key);
        // The limit turns a step that never ends into a failure instead of an endless loop. The
        // ASSERT leaves walk alone, so the caller still runs on.
        ASSERT_TRUE(h.framesUntil([&] { return still(); }, 300));
        // With the default the broken cube is gone when walk returns; a short settle leaves it
        // sinking, or an effect still playing.
        h.frames(settle);
    }

    int steps() { return h.game().history.stepsTaken(); }

    test::GameHarness h{test::fixtures("undo")};
};

// One kind of step to take back: the level, the steps that lead up to it, the step itself and how
// long after it the undo is asked for.
struct UndoCase {
    const char* name;
    std::int32_t level;
    // The steps walked first, each until what it broke has sunk away.
    std::vector<ScriptKey> before;
    ScriptKey step;
    // Frames between the step's end and the undo.
    int settle;
    // How the undo is asked for: the control or the key.
    bool byControl;
};

std::ostream& operator<<(std::ostream& out, const UndoCase& row) { return out << row.name; }

class UndoAfterEachKindOfStep : public ::testing::TestWithParam<UndoCase> {};

// Walks up to the step, takes a picture, walks the step, undoes it and compares, then compares
// again after the level has run on for two frames.
TEST_P(UndoAfterEachKindOfStep, PutsTheBoardTheCharactersAndTheTimersBackAsTheyStoodBeforeIt) {
    const UndoCase& row = GetParam();
    UndoStage s(row.level);
    // These steps stay in the history, so the undo has to stop after one step and not go back to
    // the level's start.
    for (ScriptKey key : row.before) {
        s.walk(key);
    }
    const BoardPicture before = pictureOf(s.h);
    const int stepsBefore = s.steps();
    s.walk(row.step, row.settle);
    // The step must have been counted exactly once; otherwise the undo below would take back
    // something else.
    ASSERT_EQ(s.steps(), stepsBefore + 1);
    // Clears the sounds of the steps walked so far, so that what the trace holds afterwards comes
    // from the undo.
    s.h.clearTrace();
    if (row.byControl) {
        s.h.click(scene::GAME_UNDO_OBJECT);
    } else {
        s.h.key(ScriptKey::Undo);
    }
    EXPECT_EQ(s.steps(), stepsBefore);
    expectSameBoard(before, pictureOf(s.h));
    for (const std::string& name : s.h.traceNames()) {
        // rfind from position 0 can match only at the very beginning, so this asks whether the
        // name starts with "play".
        EXPECT_EQ(name.rfind("play", 0), std::string::npos) << name << ": taking a step back is silent";
    }
    // What was made again acts as built: the level goes on from there, its timers running.
    s.h.frames(2);
    // Two more frames have passed, so the timers get two more frames of slack, four in all. The
    // rest must still match exactly.
    expectSameBoard(before, pictureOf(s.h), TIMER_SLACK + 2.0f * test::GameHarness::DT);
}

// The settle values choose the moment of the undo: 20 frames catches a broken cube still sinking,
// SUNK_FRAMES finds it gone, 10 and 100 catch the early finish before and after the crash. The
// second departure from a double cube needs five steps first: onto it, off to the right, up, left
// and back down onto it.
INSTANTIATE_TEST_SUITE_P(
    Steps, UndoAfterEachKindOfStep,
    ::testing::Values(
        UndoCase{"ordinary", DOUBLE_LEVEL, {}, ScriptKey::Up, SUNK_FRAMES, true},
        UndoCase{"ordinary mid sink", DOUBLE_LEVEL, {}, ScriptKey::Up, 20, false},
        UndoCase{"onto a double cube", DOUBLE_LEVEL, {}, ScriptKey::Right, SUNK_FRAMES, true},
        UndoCase{"double first departure", DOUBLE_LEVEL, {ScriptKey::Right}, ScriptKey::Right, SUNK_FRAMES, false},
        UndoCase{"double second departure",
                 DOUBLE_LEVEL,
                 {ScriptKey::Right, ScriptKey::Right, ScriptKey::Up, ScriptKey::Left, ScriptKey::Down},
                 ScriptKey::Down,
                 SUNK_FRAMES,
                 true},
        UndoCase{"bridge", BRIDGE_LEVEL, {}, ScriptKey::Right, SUNK_FRAMES, true},
        UndoCase{"new section with a character", 3, {}, ScriptKey::Right, SUNK_FRAMES, false},
        UndoCase{"remover", 4, {}, ScriptKey::Right, SUNK_FRAMES, true},
        UndoCase{"transfer to a standing destination", 5, {}, ScriptKey::Right, SUNK_FRAMES, false},
        UndoCase{"transfer to a broken destination", 6, {ScriptKey::Right}, ScriptKey::Right, 60, true},
        UndoCase{"lock hold", LOCK_LEVEL, {}, ScriptKey::Right, SUNK_FRAMES, false},
        UndoCase{"lock release", LOCK_LEVEL, {ScriptKey::Right, ScriptKey::Right}, ScriptKey::Right, SUNK_FRAMES,
                 true},
        UndoCase{"two characters", TWO_CHARACTERS_LEVEL, {}, ScriptKey::Right, SUNK_FRAMES, false},
        UndoCase{"running timer", 8, {}, ScriptKey::Right, SUNK_FRAMES, true},
        UndoCase{"off the edge", EDGE_LEVEL, {}, ScriptKey::Up, 90, false},
        UndoCase{"finish too soon, cubes rising", EDGE_LEVEL, {}, ScriptKey::Right, 10, true},
        UndoCase{"finish too soon, crushed", EDGE_LEVEL, {}, ScriptKey::Right, 100, false}),
    [](const auto& row) { return test::caseName(row.param.name); });

// Walks three steps, takes them back one by one, each time comparing with the picture from before
// that step, then tries twice more at the start.
TEST(Undo, TakesStepsBackOneAtATimeToTheLevelsStartAndThenDoesNothing) {
    UndoStage s(DOUBLE_LEVEL);
    std::vector<BoardPicture> pictures;
    for (ScriptKey key : {ScriptKey::Right, ScriptKey::Right, ScriptKey::Up}) {
        // Taken before the step, so pictures[0] is the level's start and pictures[2] the board
        // before the third step.
        pictures.push_back(pictureOf(s.h));
        s.walk(key);
    }
    EXPECT_EQ(s.steps(), 3);
    // After the first undo two steps are left and pictures[2] must match; after the last, none are
    // left and pictures[0] must match.
    for (int k = 2; k >= 0; --k) {
        SCOPED_TRACE("back to before step " + std::to_string(k + 1));
        s.h.key(ScriptKey::Undo);
        EXPECT_EQ(s.steps(), k);
        expectSameBoard(pictures[static_cast<std::size_t>(k)], pictureOf(s.h));
    }
    // The log's length before the two extra tries. Neither the key nor the control may add a line
    // to it.
    const std::size_t lines = s.h.log().size();
    s.h.key(ScriptKey::Undo);
    s.h.click(scene::GAME_UNDO_OBJECT);
    EXPECT_EQ(s.steps(), 0);
    expectSameBoard(pictures.front(), pictureOf(s.h));
    EXPECT_EQ(s.h.log().size(), lines) << "nothing to take back is no fault";
}

TEST(Undo, OfAStepStillWalkingCallsItOffBeforeItChangesTheBoard) {
    UndoStage s(DOUBLE_LEVEL);
    const BoardPicture before = pictureOf(s.h);
    s.h.key(ScriptKey::Right);
    // Enough frames to be inside the step, not at its end; the next line makes sure of it.
    s.h.frames(15);
    ASSERT_TRUE(s.h.player()->walking);
    s.h.key(ScriptKey::Undo);
    expectSameBoard(before, pictureOf(s.h));
    // Time for the abandoned step to end, had it gone on unseen. The board must still match
    // afterwards.
    s.h.frames(60);
    expectSameBoard(before, pictureOf(s.h));
    EXPECT_EQ(s.steps(), 0);
    s.walk(ScriptKey::Right);
    // From column 0 one step to the right ends in column 1. A character left partway, or with a
    // wrong cell, would end elsewhere.
    EXPECT_EQ(s.h.player()->pInfo.y, 1) << "the next step starts from the cell the undo left";
}

// The history counts swipes and not characters: two swipes move two characters twice each and make
// two steps.
TEST(Undo, OneSwipeMovingTwoCharactersIsOneStep) {
    UndoStage s(TWO_CHARACTERS_LEVEL);
    s.walk(ScriptKey::Right);
    s.walk(ScriptKey::Right);
    EXPECT_EQ(s.steps(), 2);
    s.h.key(ScriptKey::Undo);
    EXPECT_EQ(s.steps(), 1);
    for (std::size_t i = 0; i < 2; ++i) {
        // Both went from column 0 to 2, and one undo brings both back to 1. Taking back just one
        // character would leave the other at 2.
        EXPECT_EQ(s.h.player(i)->pInfo.y, 1) << "character " << i;
    }
}

TEST(Undo, OfAFallRescuesTheLevelEvenWithItsWayBackToTheListUnderWay) {
    UndoStage s(EDGE_LEVEL);
    const BoardPicture before = pictureOf(s.h);
    screens::PanelTransition& transition = *s.h.game().navigation.panelTransition;
    s.h.key(ScriptKey::Up);
    // Waits until the lost level is visibly fading out, the latest kind of moment at which undo
    // still has to work.
    ASSERT_TRUE(s.h.framesUntil([&] { return transition.gameToLevel && transition.gameAlpha > 0.2f; }, 600));
    ASSERT_EQ(s.h.game().rules.outcome, rules::PlayOutcome::Lost);
    s.h.click(scene::GAME_UNDO_OBJECT);
    expectSameBoard(before, pictureOf(s.h));
    EXPECT_EQ(s.h.game().rules.outcome, rules::PlayOutcome::Playing) << "the loss is taken back with the step";
    // The transition has to be stopped as well: if it ran on, it would close the level that was
    // just rescued.
    EXPECT_FALSE(transition.gameToLevel);
    EXPECT_EQ(transition.gameBlockObject->color.a, 0.0f) << "the board shows at once";
    // From column 1, where the level starts, to column 0. Together with the 300 frames after it
    // this shows that the rescued level can be played.
    s.walk(ScriptKey::Left);
    s.h.frames(300);
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.gamePanel)) << "the level plays on";
    EXPECT_EQ(s.h.player()->pInfo.y, 0);
    EXPECT_FALSE(s.h.game().rules.isGameOver);
}

TEST(Undo, AfterTheLostLevelHasLeftTheScreenDoesNothing) {
    UndoStage s(EDGE_LEVEL);
    s.h.key(ScriptKey::Up);
    // Past this point the game panel is closed, which is what makes the undo too late.
    ASSERT_TRUE(s.h.framesUntil([&] { return !engine::isActive(s.h.game().navigation.gamePanel); }, 900));
    s.h.key(ScriptKey::Undo);
    s.h.frames(120);
    EXPECT_FALSE(engine::isActive(s.h.game().navigation.gamePanel));
    // The board must stay gone: undo may not rebuild a level behind the list.
    EXPECT_FALSE(s.h.game().board.platformCubes.has_value());
}

// The pack's last level: its win leads into the ending.
TEST(Undo, AfterAWinDoesNothing) {
    UndoStage s(WIN_LEVEL);
    s.walk(ScriptKey::Right);
    // Pressed without walk, because this step wins and the test waits for the finish instead of
    // for the character to stand still.
    s.h.key(ScriptKey::Right);
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.game().navigation.panelTransition->gameFinish; }, 300));
    s.h.key(ScriptKey::Undo);
    EXPECT_TRUE(s.h.player()->finished) << "the win stands";
    // The finish is in column 2; an undo that got through would show 1 here.
    EXPECT_EQ(s.h.player()->pInfo.y, 2);
}

// With no step possible yet, the gamepad's B goes back to the level list instead of undoing.
TEST(Undo, OverAnIntroCardDoesNothingAndTheGamepadsBLeavesTheLevelThere) {
    UndoStage s(INTRO_LEVEL);
    ASSERT_TRUE(s.h.player()->introAnimationWaiting);
    EXPECT_FALSE(s.h.game().canUndo());
    s.h.game().gamepadBack();
    s.h.frames(1);
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.levelObject));
}

// B has two meanings, and here it must keep to the first: it takes a step back, and with none left
// it does nothing, so a press too many does not leave the level.
TEST(Undo, TheGamepadsBTakesAStepBackWhileALevelPlays) {
    UndoStage s(DOUBLE_LEVEL);
    s.walk(ScriptKey::Right);
    s.h.game().gamepadBack();
    EXPECT_EQ(s.steps(), 0);
    EXPECT_EQ(s.h.player()->pInfo.y, 0);
    s.h.game().gamepadBack();
    s.h.frames(1);
    EXPECT_TRUE(engine::isActive(s.h.game().navigation.gamePanel)) << "no step left: B stays on the game screen";
}

// A cube's effects are built the first time they play: neither a step nor its undo may build one,
// and one built first after an undo, or on a cube that the undo made again, plays as one built
// with its cube.
std::vector<const engine::LazyPart<engine::ParticleEffect>*> effectsOf(const board::Cube& cube) {
    // The pointers lead into the cube and are valid no longer than it is. A new effect on the cube
    // has to be added here, or the counts and checks below will not see it.
    return {&cube.bornParticle,          &cube.killParticle,          &cube.doubleCubeChangeParticle,
            &cube.transportEnterParticle, &cube.transportExitParticle, &cube.playerLockParticle,
            &cube.finishParticle};
}

int effectsBuilt(test::GameHarness& h) {
    int built = 0;
    h.game().board.platformCubes->forEachCube([&](board::Cube& cube) {
        for (const auto* effect : effectsOf(cube)) {
            // built() gives null as long as the effect has not been made, so counting does not
            // change what is counted.
            built += effect->built() != nullptr ? 1 : 0;
        }
    });
    return built;
}

// Shown, playing and running: its steps are taken frame by frame.
void expectPlaying(test::GameHarness& h, const engine::LazyPart<engine::ParticleEffect>& effect,
                   const board::Cube& cube) {
    // Has to exist already: the helper checks an effect that something else played and does not
    // start it.
    const engine::ParticleEffect* particles = effect.built();
    ASSERT_NE(particles, nullptr);
    // The effect hangs on this cube, so one left on the old cube would be caught here.
    EXPECT_EQ(particles->object().parent(), &cube.object());
    EXPECT_TRUE(particles->object().activeInHierarchy());
    EXPECT_TRUE(particles->isPlaying());
    // The playing flag alone could be set on an effect that never moves, so the elapsed time must
    // also grow over two frames.
    const float elapsed = particles->elapsed();
    h.frames(2);
    EXPECT_GT(particles->elapsed(), elapsed) << "the effect runs";
}

TEST(UndoOfEffectsBuiltWhenFirstPlayed, NeitherAStepNorItsUndoBuildsAnEffectNothingPlayed) {
    UndoStage s(DOUBLE_LEVEL);
    // The starting point: nothing has been played yet, so a count above zero later comes from the
    // step or its undo.
    EXPECT_EQ(effectsBuilt(s.h), 0);
    s.walk(ScriptKey::Up);
    s.h.key(ScriptKey::Undo);
    s.h.frames(2);
    EXPECT_EQ(effectsBuilt(s.h), 0) << "the cube walked off is made again without its effects";
}

TEST(UndoOfEffectsBuiltWhenFirstPlayed, AnEffectFirstPlayedAfterAnUndoIsBuiltThenAndPlays) {
    UndoStage s(DOUBLE_LEVEL);
    s.walk(ScriptKey::Up);
    s.h.key(ScriptKey::Undo);
    // A settle of one frame, so that the effect is still running when it is checked.
    s.walk(ScriptKey::Right, 1);
    const board::Cube& twice = *s.h.cube(1, 1);
    expectPlaying(s.h, twice.doubleCubeChangeParticle, twice);
    // Just the effect that played was built, not the others along with it.
    EXPECT_EQ(effectsBuilt(s.h), 1);
}

TEST(UndoOfEffectsBuiltWhenFirstPlayed, ALockMadeAgainWhileItHeldShowsItsEffectAndStopsItOnItsRelease) {
    UndoStage s(LOCK_LEVEL);
    s.walk(ScriptKey::Right);
    // The handle turns empty when the cube is destroyed, which tells the original cube from one
    // made again in the same cell.
    const engine::Handle<board::Cube> original = engine::handleOf(*s.h.cube(0, 1));
    bool heldBeforeTheLastStep = false;
    // Walks right until the lock has been left and has sunk away, four steps at most. The flag is
    // written anew before each step, so after the loop it tells whether the lock was holding just
    // before the last one.
    for (int step = 0; step < 4 && !original.empty(); ++step) {
        const engine::ParticleEffect* lock = original->playerLockParticle.built();
        heldBeforeTheLastStep = lock != nullptr && lock->isPlaying();
        s.walk(ScriptKey::Right);
    }
    ASSERT_TRUE(original.empty()) << "walked off, the lock has sunk away";
    // Without this the undo might return to a moment when the lock had no effect to show, and the
    // checks below would mean nothing.
    ASSERT_TRUE(heldBeforeTheLastStep);
    s.h.key(ScriptKey::Undo);
    board::Cube* remade = s.h.cube(0, 1);
    // Undo must have put a cube in the cell again; the original is known to be gone.
    ASSERT_NE(remade, nullptr);
    const engine::ParticleEffect* again = remade->playerLockParticle.built();
    ASSERT_NE(again, nullptr);
    // An effect made during an undo needs the same setup as usual: a ring that loops, half a unit
    // above the cube.
    EXPECT_EQ(again->kind, engine::PARTICLES_RING);
    EXPECT_TRUE(again->loop);
    EXPECT_EQ(again->object().localPosition, engine::Vec3(0.0f, 0.5f, 0.0f));
    expectPlaying(s.h, remade->playerLockParticle, *remade);
    // One frame of settling: the cube has left its cell but is still sinking, so `again` still
    // points to a living effect.
    s.walk(ScriptKey::Right, 1);
    ASSERT_EQ(s.h.cube(0, 1), nullptr) << "walked off again";
    EXPECT_FALSE(again->isPlaying()) << "its sinking cube shows no lock";
    EXPECT_FALSE(again->object().activeSelf());
}

TEST(UndoOfEffectsBuiltWhenFirstPlayed, CubesCrushedByAFinishTooSoonAreMadeAgainWithoutTheirEffects) {
    UndoStage s(EDGE_LEVEL);
    // Held from before the crash, to find out later whether undo made a new cube or put this one
    // back.
    const engine::Handle<board::Cube> crushed = engine::handleOf(*s.h.cube(0, 0));
    s.walk(ScriptKey::Right, 100);
    // The crushed cube must still exist here, because its effect is read on the next line.
    ASSERT_FALSE(crushed.empty());
    ASSERT_NE(crushed->killParticle.built(), nullptr) << "the crash played its effect";
    s.h.key(ScriptKey::Undo);
    // One frame for the old cube to go, so that the handle can turn empty.
    s.h.frames(1);
    ASSERT_TRUE(crushed.empty()) << "made again, not set back in place";
    const board::Cube* remade = s.h.cube(0, 0);
    ASSERT_NE(remade, nullptr);
    for (const auto* effect : effectsOf(*remade)) {
        // The old cube had played its kill effect; the new one starts with none of its effects
        // built.
        EXPECT_EQ(effect->built(), nullptr);
    }
    // The finish cube is the exception: its effect exists without having been played. It must be
    // active but still, or the win would find nothing ready to play.
    const engine::ParticleEffect* finish = s.h.cube(0, 2)->finishParticle.built();
    ASSERT_NE(finish, nullptr) << "built with the finish cube";
    EXPECT_TRUE(finish->object().activeSelf()) << "ready for the win";
    EXPECT_FALSE(finish->isPlaying());
}

// Walks the first step twice with an undo in between, then wins, to see that the undo did not cost
// the finish its effect.
TEST(UndoOfEffectsBuiltWhenFirstPlayed, TheWinAfterAnUndoPlaysTheFinishCubesEffect) {
    UndoStage s(WIN_LEVEL);
    s.walk(ScriptKey::Right);
    s.h.key(ScriptKey::Undo);
    s.walk(ScriptKey::Right);
    s.h.key(ScriptKey::Right);
    // Waits for the win to be under way before the effect is looked at.
    ASSERT_TRUE(s.h.framesUntil([&] { return s.h.game().navigation.panelTransition->gameFinish; }, 300));
    const board::Cube* finish = s.h.cube(0, 2);
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(finish->finishParticle.built(), nullptr);
    EXPECT_TRUE(finish->finishParticle.built()->isPlaying());
}

// A finger's press on a control comes down in one frame and up in a later one; a character made in
// the frame it comes up never saw the press.
void pressAndRelease(test::GameHarness& h, const char* control) {
    // The layout is brought up to date first, or the centre below could be that of an older
    // arrangement.
    engine::layoutUi(*h.engine().canvas(), h.engine().canvasSize());
    const engine::SceneObject* button = h.engine().scene().find(control);
    ASSERT_NE(button, nullptr) << control;
    // The rectangle is in canvas units and the swipe in screen ones, hence the scale.
    const engine::Vec2 centre = button->getComponent<engine::UiRect>()->centre() * h.engine().uiScale();
    // A swipe that ends where it began, so it amounts to a press that takes more than one frame.
    h.swipe(centre, centre);
}

struct ControlCase {
    const char* name;
    std::int32_t level;
    // The steps walked before the press: the undo takes back the last of them, a restart all.
    std::vector<ScriptKey> before;
    // The name of the scene object to press. It also decides which outcome the test expects.
    const char* control;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& row) { return out << row.name; }

class PressOnAControl : public ::testing::TestWithParam<ControlCase> {};

// A release must not be taken for a swipe by a character that was made, or let go, in that same
// frame. The test presses the control, waits, and checks that all characters stand where the undo
// or restart put them.
TEST_P(PressOnAControl, WalksNoCharacterMadeOrLetGoAsItIsReleased) {
    const ControlCase& row = GetParam();
    UndoStage s(row.level);
    // Row and column of each character, in the board's own order, so that two lists can be
    // compared directly.
    const auto cells = [&] {
        std::vector<std::pair<std::int32_t, std::int32_t>> at;
        for (const auto& handle : s.h.game().board.playerCubes) {
            at.emplace_back(handle->pInfo.x, handle->pInfo.y);
        }
        return at;
    };
    const auto start = cells();
    auto beforeLast = start;
    for (ScriptKey key : row.before) {
        // Overwritten before each step, so after the loop it holds the cells before the last one.
        // With no steps it stays equal to the start.
        beforeLast = cells();
        s.walk(key, 30);
    }
    // Made a string so that the text is compared and not the two pointers.
    const bool restart = std::string(row.control) == scene::GAME_RESTART_OBJECT;
    pressAndRelease(s.h, row.control);
    // Long enough for an unwanted walk to end in another cell or a fall to begin.
    s.h.frames(90);
    EXPECT_EQ(cells(), restart ? start : beforeLast);
    for (const auto& handle : s.h.game().board.playerCubes) {
        EXPECT_FALSE(handle->falling);
    }
    // A restart leaves no steps; an undo leaves one fewer than were walked, so three steps before
    // the lock's release become two.
    EXPECT_EQ(s.steps(), restart ? 0 : static_cast<int>(row.before.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PressOnAControl,
    ::testing::Values(ControlCase{"restart", DOUBLE_LEVEL, {}, scene::GAME_RESTART_OBJECT},
                      ControlCase{"restart after a fall", EDGE_LEVEL, {ScriptKey::Up}, scene::GAME_RESTART_OBJECT},
                      ControlCase{"undo of a fall", EDGE_LEVEL, {ScriptKey::Up}, scene::GAME_UNDO_OBJECT},
                      ControlCase{"undo of a lock's release",
                                  LOCK_LEVEL,
                                  {ScriptKey::Right, ScriptKey::Right, ScriptKey::Right},
                                  scene::GAME_UNDO_OBJECT}),
    [](const auto& row) { return test::caseName(row.param.name); });

TEST(StepCounter, ShowsTheLevelAndTheStepsOfThisAttempt) {
    UndoStage s(DOUBLE_LEVEL);
    // Looks the counter up afresh for each check, so it also works if the restart made a new one.
    // A missing counter gives "(none)" and fails the comparison without a crash.
    const auto shown = [&] {
        const engine::SceneObject* counter = s.h.engine().scene().find(scene::GAME_STEPS_OBJECT);
        return counter != nullptr ? counter->getComponent<engine::UiText>()->text : std::string("(none)");
    };
    EXPECT_EQ(shown(), "Level 1\nSteps: 0");
    s.walk(ScriptKey::Right);
    s.walk(ScriptKey::Right);
    EXPECT_EQ(shown(), "Level 1\nSteps: 2");
    s.h.key(ScriptKey::Undo);
    // The undone step is taken off the count; the undo is not counted as a step of its own.
    EXPECT_EQ(shown(), "Level 1\nSteps: 1");
    s.h.click(scene::GAME_RESTART_OBJECT);
    // One frame after the click, so the restarted level can write its text.
    s.h.frames(1);
    EXPECT_EQ(shown(), "Level 1\nSteps: 0");
}

// R restarts as the restart control does, and only where the control would answer a tap.
TEST(RestartKey, StartsTheLevelAgainWhereTheRestartControlWould) {
    UndoStage s(DOUBLE_LEVEL);
    s.walk(ScriptKey::Right);
    // There must be a step to lose, or the zero after the restart would prove nothing.
    ASSERT_EQ(s.steps(), 1);
    s.h.key(ScriptKey::Restart);
    s.h.frames(90);
    EXPECT_EQ(s.steps(), 0);
    s.h.click(scene::GAME_LEVELS_OBJECT);
    // Waits until the game panel has closed, so the second press really comes from the list.
    ASSERT_TRUE(s.h.framesUntil([&] { return !s.h.game().navigation.gamePanel->activeInHierarchy(); }));
    s.h.key(ScriptKey::Restart);
    // The same wait as after the first restart, so a level started by mistake would have time to
    // appear.
    s.h.frames(90);
    EXPECT_FALSE(s.h.game().navigation.gamePanel->activeInHierarchy()) << "no level restarted from the list";
}

}  // namespace

/*
 * Checks what one finished step does to the board. Most tests set a character on a cell with
 * standAt, then call step, which has the game break the cell left and then judge the cell reached.
 * The results are read at once from the grid, the cubes and the characters. Where timing or
 * message delivery matters, key presses and frames drive the scene instead. Cubes are addressed by
 * zero-based (row, column), and the layouts quoted above the tests list a level's rows separated
 * by slashes.
 */
#include "board/board_messages.h"
#include "data/run_state.h"
#include "engine/audio_source.h"
#include "engine/particle_effect.h"
#include "player/player_messages.h"
#include "rules/rules_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using StepResolution = test::RulesStage;

// One step over an edge. The starting row is not stored because the level has a single row, so the
// walk begins in row 0.
struct EdgeCase {
    const char* name;
    std::int32_t fromColumn;
    std::int32_t toRow;
    std::int32_t toColumn;
};

// RulesStage is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WalkingOffTheBoard : public test::RulesStage, public ::testing::WithParamInterface<EdgeCase> {};

// Levels/7 is one row: p o o.
TEST_P(WalkingOffTheBoard, KillsTheCharacterAndStillBreaksTheCubeLeft) {
    const EdgeCase& c = GetParam();
    play(7);
    player::Player& walker = character();
    standAt(walker, 0, c.fromColumn);
    // Fetched before the step, because the grid gives null for this cell afterwards and isDied
    // could no longer be reached through it.
    board::Cube* left = h.cube(0, c.fromColumn);
    ASSERT_NE(left, nullptr);
    step(walker, c.toRow, c.toColumn);
    EXPECT_TRUE(walker.falling);
    EXPECT_TRUE(left->isDied);
    EXPECT_EQ(h.cube(0, c.fromColumn), nullptr) << "the cell left is emptied";
}

// Covers both ends of each index: -1, and the first value past the end, which is row 1 on a board
// of one row and column 3 on a board of three columns.
INSTANTIATE_TEST_SUITE_P(Edges, WalkingOffTheBoard,
                         ::testing::Values(EdgeCase{"ForwardFromRowZero", 0, -1, 0}, EdgeCase{"BackBeyondTheLastRow", 1, 1, 1},
                                           EdgeCase{"LeftOfColumnZero", 0, 0, -1},
                                           EdgeCase{"RightOfTheLastColumn", 2, 0, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(StepResolution, SteppingOntoASinkingCubeKills) {
    play(7);
    // The cube itself is told to break, without a step leaving it, so the character arrives on a
    // cube that is already going down.
    h.cube(0, 1)->breakCube(1);
    step(character(), 0, 1);
    EXPECT_TRUE(character().falling);
}

TEST_F(StepResolution, SteppingOntoAHiddenCubeKills) {
    play(2);
    // Makes sure the cube exists but is inactive; otherwise the fall below could have another
    // cause.
    ASSERT_FALSE(h.cube(0, 2)->object().activeSelf());
    standAt(character(), 0, 1);
    step(character(), 0, 2);
    EXPECT_TRUE(character().falling);
}

TEST_F(StepResolution, SteppingOntoAnOrdinaryCubeOnlyBreaksTheOneLeft) {
    play(7);
    step(character(), 0, 1);
    EXPECT_FALSE(character().falling);
    EXPECT_EQ(h.cube(0, 0), nullptr);
    ASSERT_NE(h.cube(0, 1), nullptr);
    EXPECT_FALSE(h.cube(0, 1)->isDied);
    // Going back to (0, 0) shows that the first step really removed its cube: the same character
    // that survived (0, 1) now falls.
    step(character(), 0, 0);
    EXPECT_TRUE(character().falling) << "the cell walked off is gone";
}

TEST_F(StepResolution, ALeaveFromAnEmptyCellChangesNothing) {
    play(7);
    // The character moves away from (0, 0) first, since a cube with a character still standing on
    // it is not broken by a departure.
    standAt(character(), 0, 2);
    player::PlayerInfo stray;
    stray.beforeX = 5;
    stray.beforeY = 5;
    // Three leaves in turn: (5, 5) lies outside the one-row board, the first leave of (0, 0)
    // empties it, and the second finds it already empty. Neither the first nor the last may
    // disturb another cell.
    game.breakCube(stray);
    stray.beforeX = 0;
    stray.beforeY = 0;
    game.breakCube(stray);
    game.breakCube(stray);
    EXPECT_EQ(h.cube(0, 0), nullptr);
    EXPECT_NE(h.cube(0, 1), nullptr);
}

// Levels/8: p d o.
TEST_F(StepResolution, ADoubleCubeChangesOnTheFirstArrivalAndBreaksOnTheSecondDeparture) {
    // The walk goes 0, 1, 2, 1, 2. The first departure from the double cube leaves health 1, the
    // second breaks it. Stepping back from column 2 also breaks the ordinary cube there, so the
    // last step has no cube to land on; only the double cube is checked after it.
    play(8);
    board::Cube* twice = h.cube(0, 1);
    ASSERT_NE(twice, nullptr);
    step(character(), 0, 1);
    EXPECT_TRUE(twice->doubleCubeChangeParticle->isPlaying());
    EXPECT_TRUE(twice->cubeAudio->isPlaying());
    EXPECT_EQ(twice->cubeMaterialRenderer->drawnMaterial()->name, "Untitled-1");

    step(character(), 0, 2);
    EXPECT_EQ(h.cube(0, 1), twice) << "the first departure leaves it standing";
    EXPECT_EQ(twice->cubeInfo.health, 1);

    // Both effects are stopped by hand, so that finding them playing after the next arrival could
    // only mean they were started again.
    twice->doubleCubeChangeParticle->stop();
    twice->cubeAudio->stop();
    step(character(), 0, 1);
    EXPECT_FALSE(character().falling);
    EXPECT_FALSE(twice->doubleCubeChangeParticle->isPlaying()) << "no change effect the second time";
    EXPECT_FALSE(twice->cubeAudio->isPlaying()) << "no sound the second time";

    step(character(), 0, 2);
    EXPECT_TRUE(twice->isDied);
    EXPECT_EQ(h.cube(0, 1), nullptr);
}

// Levels/9: p b_02 n_02 o / o_01-n_02 o_02-b_02 p_02-n_02 o_03-b_01.
TEST_F(StepResolution, ABridgeOpensOnlyWhatIsLinkedToItsOwnCodeAndNumber) {
    // Code and number must both match: stepping on b_02 opens (1, 1), linked to b_02, but neither
    // n_02 with the same number nor b_01 with the same code.
    play(9);
    step(character(), 0, 1);
    EXPECT_TRUE(h.cube(1, 1)->object().activeSelf()) << "linked to (b, 2)";
    EXPECT_TRUE(h.cube(1, 1)->bornParticle->isPlaying());
    EXPECT_FALSE(h.cube(1, 0)->object().activeSelf()) << "linked to (n, 2): another code";
    EXPECT_FALSE(h.cube(1, 3)->object().activeSelf()) << "linked to (b, 1): another number";
    EXPECT_FALSE(character(1).object().activeSelf());
    EXPECT_TRUE(h.cube(0, 1)->cubeAudio->isPlaying());
}

TEST_F(StepResolution, ANewSectionOpensItsCubesAndItsHiddenCharacterWithTheCubeBeneath) {
    play(9);
    // Placing the character past the start skips the arrival on the bridge, which would have
    // opened (1, 1) and spoiled the check that it stays hidden.
    standAt(character(), 0, 1);
    step(character(), 0, 2);
    EXPECT_TRUE(h.cube(1, 0)->object().activeSelf());
    EXPECT_TRUE(character(1).object().activeSelf());
    EXPECT_TRUE(h.cube(1, 2)->object().activeSelf());
    EXPECT_FALSE(h.cube(1, 1)->object().activeSelf()) << "linked to the bridge of the same number";
    EXPECT_TRUE(h.cube(0, 2)->cubeAudio->isPlaying());

    h.cube(1, 0)->bornParticle->stop();
    // standAt moves the character without a leave, so the section cube is still in place and can
    // be reached a second time.
    standAt(character(), 0, 3);
    step(character(), 0, 2);
    EXPECT_FALSE(h.cube(1, 0)->bornParticle->isPlaying()) << "a shown cube is not opened again";
}

TEST_F(StepResolution, AnOpenedCharacterTakesInputInItsNextFrame) {
    play(9);
    standAt(character(), 0, 1);
    step(character(), 0, 2);
    player::Player& opened = character(1);
    ASSERT_TRUE(opened.object().activeSelf());
    h.key(app::ScriptKey::Right);
    EXPECT_TRUE(opened.walking);
}

TEST_F(StepResolution, WithTheSoundSwitchOffACubePlaysNoSound) {
    play(9);
    // Set before the step, because a cube starts its sound while the arrival is being handled, not
    // in a later frame.
    data::runState(h.engine()).audioSoundOpen = false;
    step(character(), 0, 1);
    EXPECT_FALSE(h.cube(0, 1)->cubeAudio->isPlaying());
    EXPECT_TRUE(h.cube(1, 1)->object().activeSelf()) << "the cube still opens";
}

// Levels/10: p rm01 o / o_01-rm01 d_02-rm01 o_03-rm02.
TEST_F(StepResolution, ARemoverRemovesEveryCubeLinkedToItDoubleCubesIncluded) {
    play(10);
    board::Cube* first = h.cube(1, 0);
    board::Cube* twice = h.cube(1, 1);
    // A departure would only take this health from 2 to 1; the remover takes the whole cube at
    // once, whatever is left.
    ASSERT_EQ(twice->cubeInfo.health, 2);
    step(character(), 0, 1);
    EXPECT_TRUE(first->isDied);
    EXPECT_TRUE(twice->isDied);
    EXPECT_EQ(h.cube(1, 0), nullptr);
    EXPECT_EQ(h.cube(1, 1), nullptr);
    ASSERT_NE(h.cube(1, 2), nullptr) << "linked to another remover";
    EXPECT_FALSE(h.cube(1, 2)->isDied);
    EXPECT_TRUE(h.cube(0, 1)->cubeAudio->isPlaying());
    EXPECT_FALSE(character().falling);
}

TEST_F(StepResolution, ACharacterOnARemovedCubeFallsOnlyWithItsNextStep) {
    play(10);
    player::Player& walker = character();
    standAt(walker, 1, 0);
    // Called directly with the remover's record, so the cube under the character goes without any
    // step being resolved.
    game.removeObjectCube(h.cube(0, 1)->cubeInfo);
    EXPECT_FALSE(walker.falling);
    // The target (1, 1) is linked to the same remover and is gone too, so this step ends on an
    // empty cell and brings the fall.
    step(walker, 1, 1);
    EXPECT_TRUE(walker.falling);
}

// Levels/16: p tm01*__02 f / o o f.
TEST_F(StepResolution, ATimerRunningOutUnderACharacterTakesItDownAndEmptiesTheCell) {
    play(16);
    step(character(), 0, 1);
    board::Cube* timer = h.cube(0, 1);
    ASSERT_NE(timer, nullptr);
    // Cleared after the arrival, so the message found below must have been sent during the
    // countdown.
    h.clearTrace();
    ASSERT_TRUE(h.framesUntil([&] { return character().falling; }, 200));
    EXPECT_EQ(h.cube(0, 1), nullptr);
    const std::vector<std::string> names = h.traceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), board::CLEAR_CUBE_FROM_OBJECTS_MESSAGE), names.end());
    // Running out empties the cell without marking the cube died, unlike a departure or a remover,
    // which do both.
    EXPECT_FALSE(timer->isDied);
}

TEST_F(StepResolution, ATimerRunningOutElsewhereTakesNobodyDown) {
    play(16);
    // The cube is found by its full code, as the level writes it. The character is still on (0,
    // 0), so it keeps standing; a code that matches nothing leaves the board alone.
    game.clearCubeFromObjects("tm01*__02");
    EXPECT_EQ(h.cube(0, 1), nullptr);
    EXPECT_FALSE(character().falling);
    game.clearCubeFromObjects("no such code");
    EXPECT_NE(h.cube(0, 0), nullptr);
}

// A probe on the main object, after the game controller: which record each message carried.
class RecordProbe final : public engine::MessageReceiver<RecordProbe> {
public:
    using MessageReceiver::MessageReceiver;
    // The table is built once, on first use, and shared by all probes.
    static const engine::MessageTable<RecordProbe>& messageTable() {
        static const engine::MessageTable<RecordProbe> table = [] {
            engine::MessageTable<RecordProbe> t;
            t.on(player::BREAK_CUBE_MESSAGE, &RecordProbe::breakCube)
                .on(player::CHECK_GAME_STATUS_MESSAGE, &RecordProbe::checkGameStatus);
            return t;
        }();
        return table;
    }
    void breakCube(player::PlayerInfo& info) { seen.emplace_back(player::BREAK_CUBE_MESSAGE, &info); }
    void checkGameStatus(player::PlayerInfo& info) { seen.emplace_back(player::CHECK_GAME_STATUS_MESSAGE, &info); }
    // Holds addresses, not copies, so the test can tell the character's own record from another
    // with equal values. They are valid only while that character lives.
    std::vector<std::pair<std::string, const player::PlayerInfo*>> seen;
};

TEST_F(StepResolution, AWalkedStepSendsBreakCubeThenCheckGameStatusWithTheCharactersOwnRecord) {
    play(7);
    // Attached before the key press, so it is in place for both messages of the step.
    auto& probe = h.engine().scene().mainObject()->addComponent<RecordProbe>();
    h.clearTrace();
    h.key(app::ScriptKey::Right);
    // This would also hold at once if the key had started no walk; the count of two messages below
    // rules that out.
    ASSERT_TRUE(h.framesUntil([&] { return !character().walking; }, 200));
    ASSERT_EQ(probe.seen.size(), 2u);
    EXPECT_EQ(probe.seen[0], std::make_pair(std::string(player::BREAK_CUBE_MESSAGE),
                                            static_cast<const player::PlayerInfo*>(&character().pInfo)));
    EXPECT_EQ(probe.seen[1], std::make_pair(std::string(player::CHECK_GAME_STATUS_MESSAGE),
                                            static_cast<const player::PlayerInfo*>(&character().pInfo)));
    std::vector<test::TracedMessage> steps;
    for (const auto& message : h.trace()) {
        if (message.name == player::BREAK_CUBE_MESSAGE || message.name == player::CHECK_GAME_STATUS_MESSAGE) {
            steps.push_back(message);
        }
    }
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].frame, steps[1].frame) << "both in the frame the step ends";
    EXPECT_EQ(h.cube(0, 0), nullptr);
    EXPECT_EQ(character().pInfo.y, 1);
    EXPECT_FALSE(character().falling);
}

TEST_F(StepResolution, TheLinkScansStopAtAnIndexOutsideTheGridWithOneLine) {
    play(9);
    // The level now claims more than the grid holds, so each scan runs past the end. The two calls
    // below log one line each, hence the count of 2.
    game.board.loadedLevel.width += 1;
    game.openConnectedCubes(h.cube(0, 2)->cubeInfo);
    game.removeObjectCube(h.cube(0, 2)->cubeInfo);
    EXPECT_EQ(std::count(h.log().begin(), h.log().end(), "***IndexOutOfRangeException***"), 2);
    EXPECT_FALSE(character(1).object().activeSelf()) << "the scan stopped before the characters";
}

// Character 1 and cube (1, 0) are first opened by the step, then destroyed. The frame that follows
// lets the destruction take effect: the character's slot stays in the list but is empty, so the
// list still has two entries. The calls after it walk over characters or cubes and must pass over
// the empty places.
TEST_F(StepResolution, DestroyedCharactersAndCubesAreSkippedNotTouched) {
    play(9);
    standAt(character(), 0, 1);
    step(character(), 0, 2);
    engine::Scene& scene = h.engine().scene();
    scene.destroy(character(1).object());
    scene.destroy(h.cube(1, 0)->object());
    h.frames(1);
    ASSERT_EQ(game.board.playerCubes.size(), 2u);
    ASSERT_TRUE(game.board.playerCubes[1].empty());
    ASSERT_EQ(h.cube(1, 0), nullptr);
    game.checkPlayerFall(1, 2);
    game.openConnectedCubes(h.cube(0, 2)->cubeInfo);
    game.clearCubeFromObjects("o_01-n_02");
    game.lockPlayerForIntroAnimation();
    game.unlockPlayerForIntroAnimation();
    game.checkTutorial();
    EXPECT_EQ(game.findPlayer("p_02-n_02"), nullptr);
    EXPECT_EQ(game.getNumberOfLockedPlayers(), 0);
    EXPECT_EQ(h.board()[2], "n o o o ");
}


// Two characters on one cube: one walks off while the other stays. Levels/14: p_01 l o f / p_02 o l o.
struct SharedCell {
    const char* name;
    std::int32_t row;
    std::int32_t column;
    std::int32_t toRow;
    std::int32_t toColumn;
    bool otherFalling;
    // Still walking a step of its own: it has not arrived, wherever its grid position points.
    bool otherWalking;
    // The expected result: true if the other character holds the cube up after the first one has
    // left.
    bool standsAfterTheFirstLeaves;
};

// GoogleTest prints the case by this name in its messages instead of dumping the struct's bytes.
void PrintTo(const SharedCell& row, std::ostream* out) { *out << row.name; }

class TwoOnOneCube : public test::RulesStage, public ::testing::WithParamInterface<SharedCell> {};

// With AnOrdinaryCube, both stand on (1, 1). The first steps to (0, 1) and the cube stays, because
// the other is neither falling nor walking; when the other follows, nobody is left and the cube
// breaks.
TEST_P(TwoOnOneCube, StandsUntilItsLastCharacterLeaves) {
    const SharedCell& c = GetParam();
    play(14);
    player::Player& leaving = character(0);
    player::Player& staying = character(1);
    standAt(leaving, c.row, c.column);
    standAt(staying, c.row, c.column);
    // The two states are set by hand, since no frames run here that could bring them about.
    staying.falling = c.otherFalling;
    staying.walking = c.otherWalking;
    board::Cube* shared = h.cube(c.row, c.column);
    ASSERT_NE(shared, nullptr);
    step(leaving, c.toRow, c.toColumn);
    EXPECT_EQ(h.cube(c.row, c.column) != nullptr, c.standsAfterTheFirstLeaves);
    EXPECT_EQ(shared->isDied, !c.standsAfterTheFirstLeaves);
    // When the first departure already broke the cube, there is no second one to test.
    if (!c.standsAfterTheFirstLeaves) {
        return;
    }
    staying.walking = false;
    step(staying, c.toRow, c.toColumn);
    EXPECT_EQ(h.cube(c.row, c.column), nullptr) << "the last to leave breaks it";
    EXPECT_TRUE(shared->isDied);
}

// The last two cases repeat the cells of AnOrdinaryCube, (1, 1) to (0, 1), and change one flag
// each, so the flag alone accounts for the cube breaking at the first departure.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoOnOneCube,
    ::testing::Values(SharedCell{"ALockUnderAHeldCharacter", 0, 1, 0, 2, false, false, true},
                      SharedCell{"AnOrdinaryCube", 1, 1, 0, 1, false, false, true},
                      SharedCell{"ALockAtTheRowsEnd", 1, 2, 1, 3, false, false, true},
                      SharedCell{"UnderACharacterThatIsFalling", 1, 1, 0, 1, true, false, false},
                      SharedCell{"UnderACharacterStillWalkingOntoIt", 1, 1, 0, 1, false, true, false}),
    [](const ::testing::TestParamInfo<SharedCell>& row) { return std::string(row.param.name); });

}  // namespace

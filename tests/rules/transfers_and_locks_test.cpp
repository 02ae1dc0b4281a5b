/*
 * Follows transfer and lock cubes from the arrival that triggers them to the state they leave
 * behind. A transfer carries the character to a destination cube and breaks behind it, and the
 * character falls if that destination is hidden or already broken; broken destinations are
 * remembered in a list and used up from there. A lock holds a character until everyone is held,
 * and then the first unfinished one in the list is released. The tests trigger both through the
 * fixture's step or by calling the rule directly.
 */
#include "engine/particle_effect.h"
#include "rules/rules_stage.h"

#include <gtest/gtest.h>

namespace {

using TransfersAndLocks = test::RulesStage;

// Levels/11: p t_01 o o / o o o td01 / td01 o o o.
TEST_F(TransfersAndLocks, ATransferPutsTheCharacterOnTheFirstDestinationAndBreaksBehindIt) {
    play(11);
    player::Player& traveller = character();
    // Two steps are queued so that the transfer can be seen to drop them; left in place, they
    // would carry on from the destination.
    traveller.moveQueue = {player::Player::RIGHT, player::Player::BACK};
    board::Cube* transfer = h.cube(0, 1);
    step(traveller, 0, 1);
    EXPECT_EQ(traveller.object().localPosition, engine::Vec3(3.0f, 0.5f, -1.0f)) << "row 1 comes before row 2";
    EXPECT_EQ(traveller.pInfo.x, 1);
    EXPECT_EQ(traveller.pInfo.y, 3);
    // The record now names the transfer cube at (0, 1) as the cell left, not the start cell (0,
    // 0).
    EXPECT_EQ(traveller.pInfo.beforeX, 0);
    EXPECT_EQ(traveller.pInfo.beforeY, 1);
    EXPECT_TRUE(traveller.moveQueue.empty()) << "queued steps are gone";
    EXPECT_FALSE(traveller.falling);
    EXPECT_TRUE(transfer->isDied);
    EXPECT_TRUE(transfer->falling);
    EXPECT_EQ(h.cube(0, 1), nullptr);
    EXPECT_TRUE(transfer->transportEnterParticle->isPlaying());
    EXPECT_TRUE(transfer->cubeAudio->isPlaying());
    EXPECT_TRUE(h.cube(1, 3)->transportExitParticle->isPlaying());
    EXPECT_FALSE(h.cube(2, 0)->transportExitParticle->isPlaying());
    EXPECT_FALSE(h.cube(1, 3)->isDied) << "no arrival rule runs for the destination";
    EXPECT_TRUE(game.board.deletedCubes.empty());
}

TEST_F(TransfersAndLocks, ADestinationTakesAnyNumberOfTransfersWhileItStands) {
    play(11);
    step(character(), 0, 1);
    standAt(character(), 0, 3);
    // The level's one transfer cube broke in the step above, so the rule is called directly with
    // the record of the second destination, which has the same number. The character again lands
    // on (1, 3), the first in row order.
    game.moveTransferDestionation(h.cube(2, 0)->cubeInfo, character());
    EXPECT_EQ(character().object().localPosition, engine::Vec3(3.0f, 0.5f, -1.0f));
    EXPECT_FALSE(character().falling);
}

// Levels/12: p t_01 b_01 / o o td01-b_01.
TEST_F(TransfersAndLocks, ATransferOntoADestinationStillHiddenKills) {
    play(12);
    // The destination is linked to b_01, which nobody has stepped on. The character is moved there
    // all the same, and then falls.
    step(character(), 0, 1);
    EXPECT_EQ(character().object().localPosition, engine::Vec3(2.0f, 0.5f, -1.0f));
    EXPECT_TRUE(character().falling);
    EXPECT_EQ(h.cube(0, 1), nullptr);
}

// Levels/13: p td01 t_01 t_01.
TEST_F(TransfersAndLocks, ATransferToADestinationAlreadyWalkedOffDropsTheCharacterThereOnce) {
    play(13);
    player::Player& traveller = character();
    step(traveller, 0, 1);
    EXPECT_FALSE(traveller.falling) << "arriving on a destination applies nothing";
    // Leaving column 1 breaks the destination before the transfer at column 2 is judged, so the
    // transfer finds it only among the remembered broken ones.
    step(traveller, 0, 2);
    EXPECT_EQ(traveller.object().localPosition, engine::Vec3(1.0f, 0.5f, 0.0f));
    EXPECT_TRUE(traveller.falling);
    EXPECT_EQ(h.cube(0, 2), nullptr) << "the transfer cube breaks";
    EXPECT_TRUE(game.board.deletedCubes.empty()) << "the broken destination is used once";

    standAt(traveller, 0, 3);
    board::Cube* second = h.cube(0, 3);
    // Called without a departure, so the transfer at column 3 is judged alone, with no destination
    // left either on the board or in the list.
    game.checkGameStatus(traveller.pInfo);
    EXPECT_EQ(traveller.object().localPosition, engine::Vec3(3.0f, 0.5f, 0.0f)) << "nowhere to go: it stays";
    EXPECT_EQ(h.cube(0, 3), second);
    EXPECT_FALSE(second->isDied);
}

TEST_F(TransfersAndLocks, ABrokenDestinationIsRememberedWithItsPlaceAndNumber) {
    play(13);
    step(character(), 0, 1);
    standAt(character(), 0, 1);
    // The record still names (0, 0), which the step has already emptied, so this call adds
    // nothing. The next one names the destination at (0, 1) and makes the single entry.
    game.breakCube(character().pInfo);
    character().pInfo.beforeX = 0;
    character().pInfo.beforeY = 1;
    game.breakCube(character().pInfo);
    ASSERT_EQ(game.board.deletedCubes.size(), 1u);
    EXPECT_EQ(game.board.deletedCubes[0].i, 0);
    EXPECT_EQ(game.board.deletedCubes[0].j, 1);
    EXPECT_EQ(game.board.deletedCubes[0].cubeNumber, 1);
    EXPECT_EQ(game.board.deletedCubes[0].cubeCode, "td");
}

// Levels/14: p_01 l o f / p_02 o l o.
TEST_F(TransfersAndLocks, AHeldCharacterIsReleasedWhenTheOtherIsHeldAtTheFinish) {
    play(14);
    player::Player& first = character(0);
    player::Player& second = character(1);
    step(first, 0, 1);
    EXPECT_TRUE(first.locked);
    EXPECT_FALSE(second.locked);
    EXPECT_TRUE(h.cube(0, 1)->playerLockParticle->isPlaying());
    EXPECT_TRUE(h.cube(0, 1)->playerLockParticle->object().activeSelf());
    EXPECT_TRUE(h.cube(0, 1)->cubeAudio->isPlaying());

    second.finished = true;
    // The finish flag was set by hand, so this call is what makes both characters held. With
    // nobody free, the unfinished one is released and one lock remains.
    game.setPlayerLock(second);
    EXPECT_FALSE(first.locked) << "everyone held: the first unfinished walks on";
    EXPECT_TRUE(second.locked);
    EXPECT_EQ(game.getNumberOfLockedPlayers(), 1);
}

TEST_F(TransfersAndLocks, ReachingAFinishWhileAnotherIsHeldReleasesTheHeldOne) {
    play(14);
    step(character(0), 0, 1);
    // A step may go to a distant cell: the second character is put straight on the finish in the
    // other row.
    step(character(1), 0, 3);
    EXPECT_TRUE(character(1).finished);
    EXPECT_TRUE(character(1).locked);
    EXPECT_FALSE(character(0).locked);
}

TEST_F(TransfersAndLocks, WithBothOnLocksTheFirstInTheListIsReleased) {
    play(14);
    step(character(0), 0, 1);
    // The lock at (1, 2) makes it two held out of two. The list order decides who goes free, not
    // who was held last.
    step(character(1), 1, 2);
    EXPECT_FALSE(character(0).locked);
    EXPECT_TRUE(character(1).locked);
}

TEST_F(TransfersAndLocks, HeldCharactersIgnoreTheNextSwipe) {
    play(14);
    step(character(0), 0, 1);
    // One key reaches both characters, so the one that walks proves that the input arrived and
    // that the lock kept the other still.
    h.key(app::ScriptKey::Right);
    EXPECT_FALSE(character(0).walking);
    EXPECT_TRUE(character(1).walking);
}

// Levels/15: p l o.
TEST_F(TransfersAndLocks, ALockNeverHoldsALoneCharacterButStillShowsAndSounds) {
    play(15);
    board::Cube* lock = h.cube(0, 1);
    // A lone character is everyone, so if the lock held it, no other character could come to
    // release it.
    step(character(), 0, 1);
    EXPECT_FALSE(character().locked);
    EXPECT_TRUE(lock->playerLockParticle->isPlaying());
    EXPECT_TRUE(lock->cubeAudio->isPlaying());
    h.key(app::ScriptKey::Right);
    EXPECT_TRUE(character().walking) << "it walks on with its next swipe";
}

TEST_F(TransfersAndLocks, LeavingALockCubeBreaksItAndStopsItsEffect) {
    play(15);
    board::Cube* lock = h.cube(0, 1);
    step(character(), 0, 1);
    step(character(), 0, 2);
    EXPECT_TRUE(lock->isDied);
    EXPECT_FALSE(lock->playerLockParticle->isPlaying());
    EXPECT_FALSE(lock->playerLockParticle->object().activeSelf());
}

TEST_F(TransfersAndLocks, AFallenCharacterDestroyedBelowTheWorldNoLongerCountsForTheRelease) {
    play(14);
    // The destroyed character must not be counted as one still free, or the other would stay held
    // with nobody left to release it.
    h.engine().scene().destroy(character(1).object());
    h.frames(1);
    step(character(0), 0, 1);
    EXPECT_FALSE(character(0).locked) << "the one character left is everyone";
}

}  // namespace

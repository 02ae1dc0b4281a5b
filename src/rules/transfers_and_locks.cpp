// The two cube kinds that act on the character: a transfer moves it to its destination, a lock
// holds it until every character is held.
#include "board/board.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/grid_place.h"
#include "engine/particle_effect.h"
#include "engine/scene_object.h"
#include "player/player.h"
#include "rules/game_rules.h"
#include "rules/cube_sound.h"

#include <string_view>

namespace rules {

// The sound comes last and only if the cube outlived the move, since moveTransferDestionation ends
// by giving the cube left behind a hit.
void GameRules::transferArrival(board::Cube& cube, player::Player& player) {
    board::playEffect(cube.transportEnterParticle);
    // The move breaks this very cube: its record is read before, and the cube found again after.
    const board::CubeInfo transfer = cube.cubeInfo;
    const engine::Handle<board::Cube> transferCube = engine::handleOf(cube);
    moveTransferDestionation(transfer, player);
    if (auto* left = transferCube.get()) {
        playCubeSound(*left);
    }
}

// Looks for a destination cube with the transfer's own number, first on the grid and then in
// deletedCubes, where breakCube records destinations that wore away. With neither, or with no
// board, the character stays where it is.
void GameRules::moveTransferDestionation(const board::CubeInfo& cubeInfo, player::Player& player) {
    if (!board_.platformCubes) {
        return;
    }
    const std::int32_t number = cubeInfo.cubeNumber;
    if (const auto found = board_.platformCubes->findCube([number](const board::Cube& cube) {
            return cube.cubeInfo.kind() == board::kind::TRANSFER_DESTINATION && cube.cubeInfo.cubeNumber == number;
        })) {
        const engine::Handle<board::Cube> destination = board_.platformCubes->at(found->row, found->column);
        auto* target = destination.get();
        if (target->object().childCount() > 0) {
            board::playEffect(target->transportExitParticle);
        }
        player.stopPlayer();
        player.moveToTransferDestination(board::characterPlace(found->row, found->column));
        // breakCube hits the cell in pInfo.beforeX and beforeY, so it works with those fields as
        // the move left them.
        breakCube(player.pInfo);
        // Read again: nothing of the destination is trusted across the calls above.
        target = destination.get();
        // A destination that is still hidden gives no footing either: the character arrives first
        // and then dies there.
        if (target == nullptr || !target->object().activeSelf() || target->isDied) {
            player.die();
        }
        return;
    }
    for (std::size_t k = 0; k < board_.deletedCubes.size(); ++k) {
        if (board_.deletedCubes[k].cubeCode != board::kind::TRANSFER_DESTINATION ||
            board_.deletedCubes[k].cubeNumber != number) {
            continue;
        }
        // Copied before the erase, which shifts later records into this slot; breakCube below may
        // also append to the list. Each record serves one transfer only.
        const board::DeletedCube gone = board_.deletedCubes[k];
        board_.deletedCubes.erase(board_.deletedCubes.begin() + static_cast<std::ptrdiff_t>(k));
        player.stopPlayer();
        player.moveToTransferDestination(board::characterPlace(gone.i, gone.j));
        breakCube(player.pInfo);
        player.die();
        return;
    }
}

void GameRules::lockArrival(board::Cube& cube, player::Player& player) {
    setPlayerLock(player);
    cube.playLockAnimation();
    playCubeSound(cube);
}

// Locks this character and, once all are locked, frees the first listed one that has not finished.
// With three characters, none locked before, two arrivals just wait; the third makes 3 of 3 and
// frees one, not necessarily itself. If all have finished, all stay locked.
void GameRules::setPlayerLock(player::Player& playerScript) {
    playerScript.locked = true;
    std::int32_t characters = 0;
    for (const auto& handle : board_.playerCubes) {
        // Empty handles are skipped here as in getNumberOfLockedPlayers, so a character that is
        // gone cannot keep the two counts apart.
        characters += handle ? 1 : 0;
    }
    if (getNumberOfLockedPlayers() != characters) {
        return;
    }
    for (const auto& handle : board_.playerCubes) {
        if (auto* character = handle.get(); character != nullptr && !character->finished) {
            character->locked = false;
            return;
        }
    }
}

std::int32_t GameRules::getNumberOfLockedPlayers() {
    std::int32_t locked = 0;
    for (const auto& handle : board_.playerCubes) {
        if (auto* character = handle.get(); character != nullptr && character->locked) {
            ++locked;
        }
    }
    return locked;
}

}  // namespace rules

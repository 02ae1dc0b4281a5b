// The two cube kinds that act on the character: a transfer moves it to its destination, a lock
// holds it until every character is held.
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/grid_place.h"
#include "engine/particle_effect.h"
#include "engine/scene_object.h"
#include "game/game_script.h"
#include "player/player.h"
#include "rules/cube_sound.h"

#include <string_view>

namespace game {

void GameScript::transferArrival(board::Cube& cube, player::Player& player) {
    board::playEffect(cube.transportEnterParticle);
    // The move breaks this very cube: its record is read before, and the cube found again after.
    const board::CubeInfo transfer = cube.cubeInfo;
    const engine::Handle<board::Cube> transferCube = engine::handleOf(cube);
    moveTransferDestionation(transfer, player);
    if (auto* left = transferCube.get()) {
        rules::playCubeSound(*left);
    }
}

void GameScript::moveTransferDestionation(const board::CubeInfo& cubeInfo, player::Player& player) {
    if (!platformCubes) {
        return;
    }
    const std::int32_t number = cubeInfo.cubeNumber;
    if (const auto found = platformCubes->findCube([number](const board::Cube& cube) {
            return cube.cubeInfo.kind() == board::kind::TRANSFER_DESTINATION && cube.cubeInfo.cubeNumber == number;
        })) {
        const engine::Handle<board::Cube> destination = platformCubes->at(found->row, found->column);
        auto* target = destination.get();
        if (target->object().childCount() > 0) {
            board::playEffect(target->transportExitParticle);
        }
        player.stopPlayer();
        player.moveToTransferDestination(board::characterPlace(found->row, found->column));
        breakCube(player.pInfo);
        // Read again: nothing of the destination is trusted across the calls above.
        target = destination.get();
        if (target == nullptr || !target->object().activeSelf() || target->isDied) {
            player.die();
        }
        return;
    }
    for (std::size_t k = 0; k < deletedCubes.size(); ++k) {
        if (deletedCubes[k].cubeCode != board::kind::TRANSFER_DESTINATION || deletedCubes[k].cubeNumber != number) {
            continue;
        }
        const board::DeletedCube gone = deletedCubes[k];
        deletedCubes.erase(deletedCubes.begin() + static_cast<std::ptrdiff_t>(k));
        player.stopPlayer();
        player.moveToTransferDestination(board::characterPlace(gone.i, gone.j));
        breakCube(player.pInfo);
        player.die();
        return;
    }
}

void GameScript::lockArrival(board::Cube& cube, player::Player& player) {
    setPlayerLock(player);
    cube.playLockAnimation();
    rules::playCubeSound(cube);
}

void GameScript::setPlayerLock(player::Player& playerScript) {
    playerScript.locked = true;
    std::int32_t characters = 0;
    for (const auto& handle : playerCubes) {
        characters += handle ? 1 : 0;
    }
    if (getNumberOfLockedPlayers() != characters) {
        return;
    }
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get(); character != nullptr && !character->finished) {
            character->locked = false;
            return;
        }
    }
}

std::int32_t GameScript::getNumberOfLockedPlayers() {
    std::int32_t locked = 0;
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get(); character != nullptr && character->locked) {
            ++locked;
        }
    }
    return locked;
}

}  // namespace game

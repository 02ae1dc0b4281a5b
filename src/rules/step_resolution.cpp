// What a finished step does: the cube left behind wears down, the cell reached is applied, and the
// cubes linked to an opening or removing cube are shown or removed.
#include "board/board.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "engine/engine.h"
#include "engine/particle_effect.h"
#include "player/player.h"
#include "rules/game_rules.h"
#include "rules/cube_sound.h"

#include <string_view>

namespace rules {

namespace {

constexpr std::string_view INDEX_OUT_OF_RANGE_LINE = "***IndexOutOfRangeException***";
// A character walking off costs a cube one hit; a remover takes any cube down at once.
constexpr std::int32_t DEPARTURE_DAMAGE = 1;
constexpr std::int32_t REMOVAL_DAMAGE = 2;

// The cube's active link names the given cube: both its kind and its number.
bool isLinkedTo(const board::CubeInfo& linked, const board::CubeInfo& cube) {
    return linked.cubeConnected && linked.cubeConnectedCode == cube.kind() &&
           linked.cubeConnectedNumber == cube.cubeNumber;
}

// Calls `act(row, column, cube)` for every standing cube linked to `source`, in board order. The
// scan walks the level's own size; at the first index outside the grid it writes the log line and
// returns false, and the caller stops too.
template <class Act>
bool forEachLinkedCube(std::optional<board::CubeGrid>& grid, const data::LevelDO& level, engine::Log& log,
                       const board::CubeInfo& source, Act act) {
    if (!grid) {
        return false;
    }
    for (std::int32_t n = 0; n < level.height; ++n) {
        for (std::int32_t i = 0; i < level.width; ++i) {
            if (!grid->contains(n, i)) {
                log.write(INDEX_OUT_OF_RANGE_LINE);
                return false;
            }
            auto* cube = grid->at(n, i).get();
            if (cube != nullptr && isLinkedTo(cube->cubeInfo, source)) {
                act(n, i, *cube);
            }
        }
    }
    return true;
}

}  // namespace

bool GameRules::anotherStandsOn(const player::PlayerInfo& leaving, std::int32_t x, std::int32_t y) {
    for (const auto& handle : board_.playerCubes) {
        const auto* character = handle.get();
        if (character != nullptr && &character->pInfo != &leaving && !character->walking && !character->falling &&
            character->object().activeSelf() && character->pInfo.x == x && character->pInfo.y == y) {
            return true;
        }
    }
    return false;
}

void GameRules::breakCube(player::PlayerInfo& pInfo) {
    if (!board_.platformCubes || !board_.platformCubes->contains(pInfo.beforeX, pInfo.beforeY)) {
        return;
    }
    auto* cube = board_.platformCubes->at(pInfo.beforeX, pInfo.beforeY).get();
    // A cube someone still stands on carries them: it wears down when its last character leaves.
    if (cube == nullptr || anotherStandsOn(pInfo, pInfo.beforeX, pInfo.beforeY)) {
        return;
    }
    cube->breakCube(DEPARTURE_DAMAGE);
    if (!cube->isDied) {
        return;
    }
    board_.platformCubes->clear(pInfo.beforeX, pInfo.beforeY);
    if (const board::kind::CubeKind* kind = board::kind::cubeKind(cube->cubeInfo.kind()); kind != nullptr && kind->rememberedWhenSunk) {
        board_.deletedCubes.push_back({pInfo.beforeX, pInfo.beforeY, cube->cubeInfo.cubeNumber, cube->cubeInfo.kind()});
    }
}

void GameRules::checkGameStatus(player::PlayerInfo& pInfo) {
    player::Player* character = board_.findPlayer(pInfo.code);
    // No character of this board, or no board: nothing to apply the cell to.
    if (character == nullptr || !board_.platformCubes) {
        return;
    }
    if (!board_.platformCubes->contains(pInfo.x, pInfo.y)) {
        character->die();
        return;
    }
    board::Cube* cube = board_.platformCubes->at(pInfo.x, pInfo.y).get();
    if (cube == nullptr || cube->isDied || !cube->object().activeSelf()) {
        character->die();
        return;
    }
    switch (board::kind::arrivalOf(cube->cubeInfo.kind())) {
        case board::kind::Arrival::Open:
            openConnectedCubes(cube->cubeInfo);
            playCubeSound(*cube);
            return;
        case board::kind::Arrival::Transfer:
            transferArrival(*cube, *character);
            return;
        case board::kind::Arrival::Lock:
            lockArrival(*cube, *character);
            return;
        case board::kind::Arrival::Remove:
            removeObjectCube(cube->cubeInfo);
            playCubeSound(*cube);
            return;
        case board::kind::Arrival::ChangeLook:
            cube->changeDoubleCubeMaterial();
            if (cube->cubeInfo.health > 1) {
                playCubeSound(*cube);
            }
            return;
        case board::kind::Arrival::Finish:
            finishArrival(*character);
            return;
        case board::kind::Arrival::Nothing:
            return;
    }
}

void GameRules::checkPlayerFall(std::int32_t x, std::int32_t y) {
    for (std::size_t i = 0; i < board_.playerCubes.size(); ++i) {
        auto* character = board_.playerCubes[i].get();
        if (character != nullptr && character->pInfo.x == x && character->pInfo.y == y) {
            character->die();
        }
    }
}

void GameRules::clearCubeFromObjects(const std::string& cubeRealCode) {
    const std::optional<board::GridIndex> index = board_.findCubeIndex(cubeRealCode);
    if (!index) {
        return;
    }
    checkPlayerFall(index->row, index->column);
    if (board_.platformCubes) {
        board_.platformCubes->clear(index->row, index->column);
    }
}

void GameRules::removeObjectCube(const board::CubeInfo& cubeInfo) {
    forEachLinkedCube(board_.platformCubes, board_.loadedLevel, engine_.log(), cubeInfo,
                      [this](std::int32_t n, std::int32_t i, board::Cube& cube) {
                          cube.breakCube(REMOVAL_DAMAGE);
                          board_.platformCubes->clear(n, i);
                      });
}

void GameRules::openConnectedCubes(const board::CubeInfo& cubeInfo) {
    const bool scanned = forEachLinkedCube(board_.platformCubes, board_.loadedLevel, engine_.log(), cubeInfo,
                                           [](std::int32_t, std::int32_t, board::Cube& cube) {
                                               if (!cube.object().activeSelf()) {
                                                   cube.activate();
                                               }
                                           });
    if (!scanned) {
        return;
    }
    for (const auto& handle : board_.playerCubes) {
        auto* character = handle.get();
        if (character != nullptr && character->connectedCube && character->connectedCubeCode == cubeInfo.kind() &&
            character->connectedCubeNumber == cubeInfo.cubeNumber) {
            character->object().setActive(true);
        }
    }
}

}  // namespace rules

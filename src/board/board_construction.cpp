// Building the board of a level from its file, clearing it, and finding characters and cubes again.
#include "board/board.h"
#include "board/cell_code.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/grid_place.h"
#include "board/level_build.h"
#include "data/level_controller.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/object_handles.h"
#include "engine/printable_text.h"
#include "player/player.h"

#include <vector>

namespace board {

// prefabObjects takes the parameter because engine_ is declared after it and not yet set. Both
// references are kept, so the engine and the level controller must outlive the board.
Board::Board(engine::Engine& engine, const data::LevelController& levelController)
    : prefabObjects(engine), engine_(engine), levelController_(levelController) {}

CubeInfo Board::recognizeCubeType(const std::string& type) { return decodeCellCode(type); }

// A made level takes precedence over levelNumber. Characters are appended to playerCubes, so an
// earlier board has to be cleared before the next build.
void Board::buildLevel(std::int32_t levelNumber) {
    const std::string resource = madeLevel ? std::string(MADE_LEVEL_PLACE) : data::LevelController::levelResource(levelNumber);
    engine::SceneObject* board = platform.get();
    if (board == nullptr) {
        engine_.log().write(resource + ": the scene has no platform to build the level on");
        return;
    }
    try {
        loadedLevel = madeLevel ? *madeLevel : levelController_.LoadLevelData(levelNumber);
        // The size is settled before the grid is made from it, and the grid must exist before the
        // first cell reaches createCube.
        fitGridSize(loadedLevel);
        platformCubes.emplace(loadedLevel.height, loadedLevel.width);
        board->localPosition = {loadedLevel.position.x, loadedLevel.position.y, loadedLevel.position.z};
        forEachCell(loadedLevel, resource,
                    [this](const std::string& code, engine::Vec3 position) { createCube(code, position); });
    } catch (const engine::ContentFault& fault) {
        engine_.log().write(fault.error().describe());
        // A fault in a late cell comes after earlier cells have made their objects, so those are
        // destroyed and the grid is dropped with them.
        clearPlatform();
        loadedLevel = {};
        return;
    }
    // Comes last because the flag is set on the characters and cubes already listed; cube timers
    // stand still until it is lifted.
    lockPlayerForIntroAnimation();
}

// A character cell yields two objects: the character and an ordinary cube in the same cell. The
// steps after each cellFault use what was just checked, so they count on it not returning.
void Board::createCube(const std::string& type, engine::Vec3 position) {
    CubeInfo info = recognizeCubeType(type);
    const std::string kind = info.kind();
    if (kind == kind::EMPTY) {
        return;
    }
    engine::SceneObject* board = platform.get();
    if (board == nullptr || !platformCubes) {
        cellFault(type, "there is no board to put it on");
    }
    // Rows run along negative z and columns along x: a cell at x 3, z -2 is row 2, column 3.
    const std::int32_t row = engine::truncateToInt(-position.z);
    const std::int32_t column = engine::truncateToInt(position.x);
    engine::SceneObject* made = nullptr;
    if (kind == kind::CHARACTER) {
        engine::SceneObject* character = prefabObjects.getPlayerObject();
        if (character == nullptr) {
            cellFault(type, "there is no character template");
        }
        place(*character, *board, characterPlace(row, column), loadedLevel.rotationY);
        auto* player = character->getComponent<player::Player>();
        if (player == nullptr) {
            cellFault(type, "the character template has no Player");
        }
        player->pInfo.code = type;
        player->stepStarting = stepStarting;
        player->catchPressUnderWay();
        // Set now, not at the character's first frame: a hidden character has no frame until it is
        // shown, and the rules must not see it at row 0, column 0 meanwhile (a timer there would
        // take it).
        player->pInfo.x = row;
        player->pInfo.y = column;
        playerCubes.push_back(engine::handleOf(*player));
        if (info.cubeConnected) {
            character->setActive(false);
            player->connectedCube = true;
            player->connectedCubeCode = info.cubeConnectedCode;
            player->connectedCubeNumber = info.cubeConnectedNumber;
        }
        made = prefabObjects.getOriginalObject();
        // Only the kind is replaced; the cube keeps the rest of the character's record.
        // hiddenAtBuild below therefore judges the character's link, and findCubeIndex finds this
        // cube by the character's code.
        info.cubeCode = std::string(kind::ORDINARY);
    } else {
        made = prefabObjects.getCubeObject(kind);
        info.health = kind::healthOf(kind);
    }
    if (made == nullptr) {
        cellFault(type, kind.empty() ? "not a cell code of 1, 4, 9 or 14 characters with a cube kind"
                                     : engine::quoteText(kind) + " is no cube kind with a template");
    }
    place(*made, *board, cubePlace(row, column), 0.0f);
    auto* cube = made->getComponent<Cube>();
    if (cube == nullptr) {
        cellFault(type, "the template of '" + info.kind() + "' has no Cube");
    }
    // A hidden cube still enters the grid, so it can be found there and shown later by activate.
    if (hiddenAtBuild(info)) {
        made->setActive(false);
    }
    cube->cubeInfo = std::move(info);
    platformCubes->at(row, column) = engine::handleOf(*cube);
}

// madeLevel is left alone, so a level from the editor can be built again after clearing.
void Board::clearPlatform() {
    setPaused(false);
    destroyBoardObjects(platform.get());
    platformCubes.reset();
    playerCubes.clear();
    deletedCubes.clear();
}

// A lone character is returned whatever the code, or null if it is gone. Among several, the first
// live one with exactly this code is taken, and no match gives null.
player::Player* Board::findPlayer(const std::string& code) {
    if (playerCubes.size() == 1) {
        return playerCubes.front().get();
    }
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get(); character != nullptr && character->pInfo.code == code) {
            return character;
        }
    }
    return nullptr;
}

// Compares the whole cell code, not the kind alone.
std::optional<GridIndex> Board::findCubeIndex(const std::string& code) {
    if (!platformCubes) {
        return std::nullopt;
    }
    return platformCubes->findCube([&](const Cube& cube) { return cube.cubeInfo.cubeRealCode == code; });
}

void Board::lockPlayerForIntroAnimation() { setIntroAnimationWaiting(true); }

void Board::unlockPlayerForIntroAnimation() { setIntroAnimationWaiting(false); }

void Board::setPaused(bool paused) {
    paused_ = paused;
    engine_.scene().holdStill(paused ? platform.get() : nullptr);
}

// One waiting character is enough. Cubes carry the same flag but are not asked, so a board without
// characters is held only by a pause.
bool Board::held() const {
    return paused_ || std::any_of(playerCubes.begin(), playerCubes.end(), [](const auto& handle) {
        const auto* character = handle.get();
        return character != nullptr && character->introAnimationWaiting;
    });
}

void Board::setIntroAnimationWaiting(bool waiting) {
    for (const auto& handle : playerCubes) {
        if (auto* character = handle.get()) {
            character->introAnimationWaiting = waiting;
        }
    }
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([waiting](Cube& cube) { cube.introAnimationWaiting = waiting; });
}

void Board::showFinishArrows(bool shown) {
    if (!platformCubes) {
        return;
    }
    platformCubes->forEachCube([shown](Cube& cube) {
        if (cube.cubeInfo.kind() != kind::FINISH) {
            return;
        }
        if (shown) {
            cube.showArrow();
        } else {
            cube.hideArrow();
        }
    });
}

}  // namespace board

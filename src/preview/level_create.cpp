/*
 * Builds the preview's board from a level's data and tears it down again. Loading clears the old
 * board, sizes the grid, then turns each cell code into a cube and, where the code asks for one, a
 * character. The objects hang under the platform, while platformCubes and playerCubes hold only
 * handles to them. A content fault at any cell ends the build and leaves the preview empty.
 */
#include "preview/level_create.h"

#include "board/board_messages.h"
#include "board/cell_code.h"
#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/level_build.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/printable_text.h"
#include "player/player.h"

namespace preview {

namespace {

// The preview lifts its characters clear of the cubes.
constexpr float CHARACTER_HEIGHT = 1.0f;

}  // namespace

LevelCreate::LevelCreate(engine::SceneObject& owner)
    : MessageReceiver(owner),
      levelController(owner.engine().resources(), owner.engine().log()),
      prefabObjects(owner.engine()) {}

const engine::MessageTable<LevelCreate>& LevelCreate::messageTable() {
    static const engine::MessageTable<LevelCreate> table = [] {
        engine::MessageTable<LevelCreate> t;
        t.on(board::CLEAR_PLATFORM_MESSAGE, &LevelCreate::clearPlatform);
        return t;
    }();
    return table;
}

void LevelCreate::start() { loadLevel(selectedLevelNumber); }

void LevelCreate::loadLevel(std::int32_t levelNumber) {
    // Clearing first means the old board is gone even when the load stops early below.
    clearPlatform();
    const std::string resource = data::LevelController::levelResource(levelNumber);
    if (platform.get() == nullptr) {
        engine().log().write(resource + ": the preview scene has no platform to build the level on");
        return;
    }
    try {
        loadedLevel = levelController.LoadLevelData(levelNumber);
        // The size must be settled before the next line, which makes the grid from it, rows first.
        board::fitGridSize(loadedLevel);
        platformCubes.emplace(loadedLevel.height, loadedLevel.width);
        board::forEachCell(loadedLevel, resource,
                           [this](const std::string& code, engine::Vec3 position) { createCube(code, position); });
    } catch (const engine::ContentFault& fault) {
        // As in the game: a faulty cell shows no board rather than half of one.
        engine().log().write(fault.error().describe());
        // Cells before the faulty one have already put objects on the platform, so they are
        // removed here.
        clearPlatform();
        loadedLevel = {};
    }
}

// Serves both loadLevel and the clear message. It leaves loadedLevel alone, so the fault path
// resets that itself.
void LevelCreate::clearPlatform() {
    board::destroyBoardObjects(platform.get());
    platformCubes.reset();
    playerCubes.clear();
}

board::CubeInfo LevelCreate::recognizeCubeType(const std::string& code) { return board::decodeCellCode(code); }

void LevelCreate::createCube(const std::string& code, engine::Vec3 position) {
    board::CubeInfo info = recognizeCubeType(code);
    const std::string kind = info.kind();
    // An empty cell makes no object and its grid slot is left unset.
    if (kind == board::kind::EMPTY) {
        return;
    }
    engine::SceneObject* board = platform.get();
    if (board == nullptr || !platformCubes) {
        board::cellFault(code, "there is no board to put it on");
    }
    if (kind == board::kind::CHARACTER) {
        // With createPlayer off, the cell still gets the cube the character would stand on.
        if (createPlayer) {
            engine::SceneObject* character = prefabObjects.getPlayerObject();
            if (character == nullptr) {
                board::cellFault(code, "there is no character template");
            }
            board::place(*character, *board, {position.x, CHARACTER_HEIGHT, position.z}, loadedLevel.rotationY);
            auto* player = character->getComponent<player::Player>();
            if (player == nullptr) {
                board::cellFault(code, "the character template has no Player");
            }
            player->pInfo.code = code;
            playerCubes.push_back(engine::handleOf(*player));
        }
        // The cell under a character is recorded as an ordinary cube; the original code lives on
        // in the character's pInfo.
        info.cubeCode = std::string(board::kind::ORDINARY);
    } else if (board::kind::hasTemplate(kind)) {
        info.health = board::kind::healthOf(kind);
    } else {
        board::cellFault(code, kind.empty() ? "not a cell code of 1, 4, 9 or 14 characters with a cube kind"
                                     : engine::quoteText(kind) + " is no cube kind");
    }
    // Every kind is made from the ordinary template here, so cubes differ only by their cubeInfo
    // and by being hidden.
    engine::SceneObject* made = prefabObjects.getOriginalObject();
    if (made == nullptr) {
        board::cellFault(code, "there is no ordinary cube template");
    }
    board::place(*made, *board, {position.x, 0.0f, position.z}, 0.0f);
    auto* cube = made->getComponent<board::Cube>();
    if (cube == nullptr) {
        board::cellFault(code, "the ordinary cube template has no Cube");
    }
    // This has to be asked before info is moved into the cube below.
    if (board::hiddenAtBuild(info)) {
        made->setActive(false);
    }
    cube->cubeInfo = std::move(info);
    // Columns run along x and rows along negative z, so a cube at x 2 and z -3 is stored at row 3,
    // column 2.
    platformCubes->at(engine::truncateToInt(-position.z), engine::truncateToInt(position.x)) = engine::handleOf(*cube);
}

std::int32_t LevelCreate::getNumberOfLevel() const { return engine().resources().count("Levels/"); }

}  // namespace preview

namespace preview {

// The grid may be absent, before any load or after a clear, and is passed on as it is.
void LevelCreate::printCurrentLevel() { board::writeBoardDump(platformCubes, engine().log()); }

}  // namespace preview

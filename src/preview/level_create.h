#pragma once
// The level preview: builds one level's board from its file, every cube with the ordinary cube's
// look and, if wanted, the characters, with no rules, screens or sound, so a level can be looked at
// on its own.

#include "board/cube_grid.h"
#include "board/cube_info.h"
#include "board/prefab_objects.h"
#include "data/level_controller.h"
#include "data/level_do.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
namespace player {
class Player;
}

namespace preview {

class LevelCreate final : public engine::MessageReceiver<LevelCreate> {
public:
    explicit LevelCreate(engine::SceneObject& owner);

    static const engine::MessageTable<LevelCreate>& messageTable();

    void start() override;

    // Scene-set: the parent of everything the build makes.
    engine::Handle<engine::SceneObject> platform;
    // The board, [row, column]; absent before a build and after clearing.
    std::optional<board::CubeGrid> platformCubes;
    std::vector<engine::Handle<player::Player>> playerCubes;
    data::LevelController levelController;
    board::PrefabObjects prefabObjects;
    data::LevelDO loadedLevel;
    // Settings: the level to show, and whether its characters stand on it.
    std::int32_t selectedLevelNumber = 1;
    bool createPlayer = true;

    // Clears the board and builds the level; a faulty level file builds nothing (one log line).
    void loadLevel(std::int32_t levelNumber);
    // Destroys everything under the platform and forgets the board.
    void clearPlatform();
    board::CubeInfo recognizeCubeType(const std::string& code);
    // Builds the objects of one cell; throws engine::ContentFault for a cell it cannot build.
    void createCube(const std::string& code, engine::Vec3 position);
    std::int32_t getNumberOfLevel() const;
    // The board in the game's dump format: a rule, one line per row (each cell's kind and a blank,
    // "n " where the cell is empty), a rule.
    void printCurrentLevel();
};

}  // namespace preview

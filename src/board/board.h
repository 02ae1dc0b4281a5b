#pragma once
// The board of the level in play: its grid of cubes, its characters and its broken transfer
// destinations, built from a level file under the platform object and cleared again.
// The solver keeps a compact second copy of these rules (src/solver/step_rules.*, level_model.*):
// a rule changed here is changed there too, and tests/solver/step_rules_test.cpp, which plays
// both side by side, says where they part.

#include "board/cube_grid.h"
#include "board/cube_info.h"
#include "board/prefab_objects.h"
#include "data/level_do.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/scene_object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace data {
class LevelController;
}
namespace engine {
class Engine;
}
namespace player {
class Player;
}

namespace board {

class Board final {
public:
    // Where messages about a made level's cells say it comes from.
    static constexpr std::string_view MADE_LEVEL_PLACE = "(the level made)";

    Board(engine::Engine& engine, const data::LevelController& levelController);

    // Scene-set: the parent of every cube and character object of the level in play.
    engine::Handle<engine::SceneObject> platform;

    // Absent before the first build and after clearing.
    std::optional<CubeGrid> platformCubes;
    std::vector<engine::Handle<player::Player>> playerCubes;
    std::vector<DeletedCube> deletedCubes;
    PrefabObjects prefabObjects;
    // Handed to every character made: what it calls as a step starts (Player::stepStarting).
    std::function<void()> stepStarting;
    data::LevelDO loadedLevel;
    // A level made in the editor, built in place of any level file while the maker plays it.
    std::optional<data::LevelDO> madeLevel;

    CubeInfo recognizeCubeType(const std::string& type);
    // Reads the level file and builds its board, everything waiting; a fault of the file is one
    // log line and leaves no board at all, since half a board would be a different puzzle.
    void buildLevel(std::int32_t levelNumber);
    void clearPlatform();
    player::Player* findPlayer(const std::string& code);
    std::optional<GridIndex> findCubeIndex(const std::string& code);
    void lockPlayerForIntroAnimation();
    void unlockPlayerForIntroAnimation();
    // Whether the intro card, the fade into the level or a pause holds the characters.
    bool held() const;
    // A pause holds every cube and character still where it stands, timers and walks included;
    // clearing the board ends it.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Falling and death: every character fades out, then every cube still standing.
    void hideAllObjects();
    // The tutorial's arrows over the finish cubes.
    void showFinishArrows(bool shown);
    void printCurrentLevel();

private:
    void createCube(const std::string& type, engine::Vec3 position);
    void setIntroAnimationWaiting(bool waiting);

    engine::Engine& engine_;
    const data::LevelController& levelController_;
    bool paused_ = false;
};

}  // namespace board

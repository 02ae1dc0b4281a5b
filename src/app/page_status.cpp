#include "app/page_status.h"

#include "game/game_script.h"
#include "board/cube.h"
#include "player/player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

bool shown(const engine::Handle<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.get();
    return object != nullptr && object->activeInHierarchy();
}

// The panel in front when several are on during a change of screen.
std::string screenOf(const game::GameScript& game) {
    if (shown(game.gameOverObject)) {
        return "gameOver";
    }
    if (shown(game.gamePanel)) {
        return "game";
    }
    if (shown(game.levelObject)) {
        return "levels";
    }
    if (shown(game.lobbyObject)) {
        return "lobby";
    }
    return "none";
}

std::size_t standingCubes(const game::GameScript& game) {
    std::size_t standing = 0;
    if (const auto& grid = game.platformCubes) {
        for (std::int32_t row = 0; row < grid->rows(); ++row) {
            for (std::int32_t column = 0; column < grid->columns(); ++column) {
                standing += grid->at(row, column).get() != nullptr ? 1 : 0;
            }
        }
    }
    return standing;
}

}  // namespace

std::string PageStatus::read(const game::GameScript& game) {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& handle : game.playerCubes) {
        if (const player::Player* player = handle.get()) {
            const engine::Vec3 place = player->object().worldPosition();
            players.push_back({std::lround(-place.z), std::lround(place.x)});
        }
    }
    const std::size_t standing = standingCubes(game);
    if (game::GameScript::selectedLevel != level_) {
        level_ = game::GameScript::selectedLevel;
        most_ = 0;
    }
    most_ = std::max(most_, standing);
    const nlohmann::json status = {{"screen", screenOf(game)},
                                   {"level", level_},
                                   {"players", players},
                                   {"cubes", standing},
                                   {"sunkCubes", most_ - standing}};
    return status.dump();
}

}  // namespace app

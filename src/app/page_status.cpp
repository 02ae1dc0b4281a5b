/*
 * Reports the game's state as one JSON text built from live objects, plus two values remembered
 * between frames. track keeps those two, level_ and most_, up to date, and read calls it as well,
 * so the standing and sunk counts come from the same moment. Without a track call each frame, a
 * cube that sank before the first read of a level would go unnoticed.
 */
#include "app/page_status.h"

#include "app/screen_on_show.h"

#include "game/game_script.h"
#include "board/cube.h"
#include "data/run_state.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "player/player.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

std::size_t standingCubes(const game::GameScript& game) {
    std::size_t standing = 0;
    // Without a grid no cube stands and the count is 0.
    if (const auto& grid = game.board.platformCubes) {
        grid->forEachCube([&standing](const board::Cube&) { ++standing; });
    }
    return standing;
}

// Still, unlocked and not falling: a swipe now walks the character.
bool takesAStep(const player::Player& player) {
    // A move still waiting in the queue counts as not ready, even while the character is between
    // two steps.
    return !player.locked && !player.introAnimationWaiting && !player.walking && !player.falling &&
           !player.finished && player.moveQueue.empty();
}

// Every active button that a tap would press, by its middle and its size as fractions of the canvas
// (y down).
void addButtons(const engine::SceneObject& object, engine::Vec2 canvas, nlohmann::json& buttons) {
    // An inactive object ends the walk for its whole subtree, so buttons under a hidden panel are
    // left out whatever their own state.
    if (!object.activeSelf()) {
        return;
    }
    const auto* button = object.getComponent<engine::Button>();
    const auto* rect = object.getComponent<engine::UiRect>();
    if (button != nullptr && rect != nullptr && button->clickable && button->enabled()) {
        const engine::Vec2 middle = rect->centre();
        // The canvas measures y upwards, hence the subtraction: on a 1000 by 500 canvas a middle
        // at (250, 400) gives 0.25 and 0.2. Buttons are keyed by name, so of two with one name the
        // later visited stays.
        buttons[object.name()] = {middle.x / canvas.x, 1.0f - middle.y / canvas.y, rect->laidOutSize.x / canvas.x,
                                  rect->laidOutSize.y / canvas.y};
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        addButtons(object.child(i), canvas, buttons);
    }
}

nlohmann::json buttonsOf(const engine::Engine& engine) {
    nlohmann::json buttons = nlohmann::json::object();
    const engine::Vec2 canvas = engine.canvasSize();
    // The size test keeps addButtons from dividing by zero; without a canvas the result is an
    // empty object, not null.
    if (const engine::SceneObject* root = engine.canvas(); root != nullptr && canvas.x > 0.0f && canvas.y > 0.0f) {
        addButtons(*root, canvas, buttons);
    }
    return buttons;
}

}  // namespace

std::size_t PageStatus::track(const game::GameScript& game) {
    const std::size_t standing = standingCubes(game);
    // The maximum belongs to one level. After a level with 20 cubes, one with 12 would otherwise
    // report 8 as sunk from the start.
    if (const std::int32_t selected = data::runState(game.engine()).selectedLevel; selected != level_) {
        level_ = selected;
        most_ = 0;
    }
    // From here most_ is at least standing, so the unsigned subtraction in read cannot wrap.
    most_ = std::max(most_, standing);
    return standing;
}

std::string PageStatus::read(const game::GameScript& game) {
    nlohmann::json players = nlohmann::json::array();
    // With no characters at all the loop below would leave a starting value of true untouched, so
    // an empty list starts as false.
    bool ready = !game.board.playerCubes.empty();
    for (const auto& handle : game.board.playerCubes) {
        if (const player::Player* player = handle.get()) {
            const engine::Vec3 place = player->object().worldPosition();
            // Rows run along negative z and columns along x: a character at x 2, z -3 is [3, 2].
            // Rounding gives the nearest cell in the middle of a step.
            players.push_back({std::lround(-place.z), std::lround(place.x)});
            ready = ready && takesAStep(*player);
        }
    }
    // Must come before the JSON is built, which reads the level_ and most_ that this call updates.
    const std::size_t standing = track(game);
    const nlohmann::json status = {{"screen", screenOnShow(game)},
                                   {"level", level_},
                                   {"players", players},
                                   {"playersReady", ready},
                                   {"cubes", standing},
                                   {"sunkCubes", most_ - standing},
                                   {"buttons", buttonsOf(game.engine())}};
    return status.dump();
}

}  // namespace app

#include "game/arrow_key_marks.h"

#include "board/cube.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/game_script.h"
#include "player/player.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace game {

namespace {

// Each key's way on the board (the character's own step for it) and the turn that points a cap's
// arrow as the key's arrow points on the screen: the camera looks along the board's diagonal, so
// screen up is +x+z.
struct ArrowKey {
    engine::Vec3 walk;
    float turn;
};
constexpr std::array<ArrowKey, 4> ARROW_KEYS = {{
    {player::Player::FORWARD, 45.0f},
    {player::Player::RIGHT, 135.0f},
    {player::Player::BACK, 225.0f},
    {player::Player::LEFT, 315.0f},
}};

// Beyond the board's last cube along the key's way, at the height of the cubes' tops.
constexpr float BEYOND_BOARD = 1.2f;
constexpr float MARK_HEIGHT = 0.5f;

}  // namespace

void ArrowKeyMarks::update(float dt) {
    if (!marks_.empty()) {
        left_ -= dt;
        // A board cleared (a restart, the way back) takes its cube with it.
        const bool boardGone = shownOn_.get() == nullptr;
        const bool gone = std::any_of(marks_.begin(), marks_.end(), [](const auto& mark) { return mark.get() == nullptr; });
        if (left_ <= 0.0f || gone || boardGone) {
            hide();
        }
    }
    if (!shownOnce_ && arrowWentDown()) {
        show();
    }
}

bool ArrowKeyMarks::arrowWentDown() const {
    const engine::InputSnapshot& input = engine().input();
    return input.leftWentDown || input.rightWentDown || input.upWentDown || input.downWentDown;
}

void ArrowKeyMarks::show() {
    GameScript* game = controller.get();
    engine::SceneObject* platform = game != nullptr ? game->board.platform.get() : nullptr;
    // Only a board in play shows where its keys walk: the press that came before one waits on.
    if (platform == nullptr || !platform->activeInHierarchy() || !game->board.platformCubes ||
        game->board.playerCubes.empty() || game->board.held()) {
        return;
    }
    engine::Vec3 low(std::numeric_limits<float>::max());
    engine::Vec3 high(std::numeric_limits<float>::lowest());
    game->board.platformCubes->forEachCube([&](board::Cube& cube) {
        low = glm::min(low, cube.object().localPosition);
        high = glm::max(high, cube.object().localPosition);
        shownOn_ = cube.object().handle();
    });
    if (low.x > high.x) {
        return;
    }
    const engine::Vec3 centre = (low + high) * 0.5f;
    const engine::Vec3 half = (high - low) * 0.5f;
    // Beside the board rather than on it: the camera frames the board alone and does not move
    // back for the caps, which stand where its bounding box leaves the screen's corners empty.
    engine::SceneObject& holder = engine().scene().createObject(std::string(ARROW_KEY_MARKS_OBJECT));
    holder.localPosition = platform->worldPosition();
    holder.localRotationY = platform->worldRotationY();
    holder.localScale = platform->localScale;
    holder_ = holder.handle();
    for (const ArrowKey& key : ARROW_KEYS) {
        engine::SceneObject* mark = engine().templates().instantiate(engine().scene(), ARROW_KEY_MARK_TEMPLATE);
        if (mark == nullptr) {
            hide();
            return;
        }
        mark->setParent(&holder);
        const engine::Vec3 reach = half + engine::Vec3(BEYOND_BOARD);
        mark->localPosition = engine::Vec3(centre.x + key.walk.x * reach.x, MARK_HEIGHT, centre.z + key.walk.z * reach.z);
        mark->localRotationY = key.turn;
        marks_.push_back(mark->handle());
    }
    shownOnce_ = true;
    left_ = showSeconds;
}

void ArrowKeyMarks::hide() {
    if (engine::SceneObject* holder = holder_.get()) {
        holder->setActive(false);
        holder->scene().destroy(*holder);
    }
    holder_ = {};
    shownOn_ = {};
    marks_.clear();
    left_ = 0.0f;
}

}  // namespace game

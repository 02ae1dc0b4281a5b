#pragma once
// A level played headless with the hint guide at hand: the board released (an intro card
// dismissed as a player would), hints asked for and followed.

#include "animation/game_intro_animation.h"
#include "check/move_key.h"
#include "engine/scene_object.h"
#include "game/game_script.h"
#include "game/hint_guide.h"
#include "player/player.h"
#include "support/game_harness.h"

#include <optional>

namespace test {

class HintStage {
public:
    explicit HintStage(GameHarness& harness) : h(harness) {}

    game::HintGuide& guide() { return *h.game().object().getComponent<game::HintGuide>(); }

    bool boardTakesInput() {
        const auto& characters = h.game().board.playerCubes;
        const engine::SceneObject* platform = h.game().board.platform.get();
        if (platform == nullptr || !platform->activeInHierarchy() || characters.empty()) {
            return false;
        }
        return !h.game().board.held();
    }

    // Starts the level and runs until its board takes input; an intro card is dismissed as soon
    // as it takes the press.
    bool start(int level) {
        h.startLevel(level);
        return h.framesUntil([this] {
            if (boardTakesInput()) {
                return true;
            }
            const auto* image = h.game().introCard.introductionTextImage.get();
            const auto* intro = image != nullptr ? image->object().getComponent<animation::GameIntroAnimation>() : nullptr;
            if (intro != nullptr && intro->isAnimating && intro->acceptsPress()) {
                h.key(app::ScriptKey::Select);
            }
            return false;
        });
    }

    bool anyoneMoving() {
        for (const auto& character : h.game().board.playerCubes) {
            if (character.get() != nullptr && (character->walking || !character->moveQueue.empty())) {
                return true;
            }
        }
        return false;
    }

    // Presses H and runs until the answer shows; nothing when none came.
    std::optional<game::HintAnswer> ask(int limit = 20000) {
        h.key(app::ScriptKey::Hint);
        if (!h.framesUntil([this] { return guide().shown().has_value() || !guide().pending(); }, limit)) {
            return std::nullopt;
        }
        return guide().shown();
    }

    // Does what the answer says: the step's key in the next frame, until the step is resolved; or
    // the wait.
    void follow(const game::HintAnswer& answer) {
        if (answer.kind == game::HintAnswer::Kind::Step) {
            h.key(check::keyOf(answer.direction));
            h.framesUntil([this] { return !anyoneMoving(); });
        } else if (answer.kind == game::HintAnswer::Kind::Wait) {
            h.frames(answer.waitFrames);
        }
    }

    GameHarness& h;
};

}  // namespace test

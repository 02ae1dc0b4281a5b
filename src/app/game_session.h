#pragma once
// One run of the game scene driven by timed input: the command line's headless runs, the scene
// tests and the checker's replays all go through here.

#include "app/script.h"
#include "engine/engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {
class EditorScreen;
class GameScript;
}

namespace app {

class GameSession {
public:
    // Builds the game scene and runs its start-up (creation and scene-start steps). `prepare` runs
    // on the new engine before anything else, to attach log sinks and the message trace.
    explicit GameSession(engine::EngineConfig config, const std::function<void(engine::Engine&)>& prepare = {});

    engine::Engine& engine() { return *engine_; }
    game::GameScript& game() { return *game_; }

    // Leaves the lobby and builds level `levelNumber` released at once, as `--level` does.
    void startLevel(std::int32_t levelNumber);
    // The level editor's screen, and opening it at once on a level file's text (checked before:
    // see --edit) or on an empty board, as `--edit` does.
    game::EditorScreen* editor();
    void openEditor(const std::optional<std::string>& levelText);

    // Adds an event to the input of the next frame. A click presses and releases the primary
    // button at the centre of the active, clickable button of that name; none: throws ScriptError.
    void apply(const ScriptEvent& event) { addToInput(event, pending_); }
    // The same, into a frame's input that someone else (the window) gathers.
    void addToInput(const ScriptEvent& event, engine::InputSnapshot& input);
    // A scripted press holds the pointer until its release: every frame between them carries it,
    // where the last move put it, as a finger dragging.
    void holdScriptedPointer(engine::InputSnapshot& input) const;
    // Clicks the active, clickable button of that name at once, as a press on it would; false
    // when there is none.
    bool clickButton(std::string_view name);
    // Runs one frame with the input gathered since the last one.
    void runFrame(float dt);
    // The number of the next frame to run (0 is the first frame after start-up).
    std::uint64_t nextFrame() const { return engine_->frameNumber(); }

private:
    std::unique_ptr<engine::Engine> engine_;
    game::GameScript* game_ = nullptr;
    engine::InputSnapshot pending_;
    struct ScriptedPointer {
        bool held = false;
        engine::Vec2 position{0.0f};
    };
    ScriptedPointer scriptedPointer_;
};

}  // namespace app

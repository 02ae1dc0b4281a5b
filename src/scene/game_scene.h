#pragma once
// Builds the game scene: which objects exist, where they stand, which components they carry with
// which settings, and how the references are wired. No behaviour lives here.

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {
class GameScript;
}

namespace scene {

// The user-interface canvas's size in headless runs; the front end lays the interface out anew
// for the real window.
inline constexpr engine::Vec2 REFERENCE_CANVAS_SIZE{1280.0f, 720.0f};

// Object names the command line, the tests and the front end look things up by.
inline constexpr const char* MAIN_OBJECT = "main";
inline constexpr const char* CANVAS_OBJECT = "canvas";
inline constexpr const char* SKY_CANVAS_OBJECT = "sky";
inline constexpr const char* PLATFORM_OBJECT = "platform";
inline constexpr const char* LOBBY_OBJECT = "lobby";
inline constexpr const char* LEVEL_SELECT_OBJECT = "levelSelect";
inline constexpr const char* GAME_PANEL_OBJECT = "game";
inline constexpr const char* GAME_OVER_OBJECT = "gameOver";

// Registers the object templates ("Prefabs/o" ... "Prefabs/p") with the engine.
void registerTemplates(engine::Engine& engine);

// Builds and wakes the whole game scene; the lobby shows, the other screens wait hidden.
game::GameScript& buildGameScene(engine::Engine& engine);

}  // namespace scene

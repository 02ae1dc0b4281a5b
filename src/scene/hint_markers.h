#pragma once
// The hint's marks on the board: a flat arrow pointing the way over a character, and an hourglass
// over it where waiting for a timer is the move. Templates, made when a hint shows.

namespace engine {
class Engine;
}

namespace scene {

// Registers game::HINT_ARROW_TEMPLATE and game::HINT_HOURGLASS_TEMPLATE with the engine.
void registerHintMarkerTemplates(engine::Engine& engine);

}  // namespace scene

#pragma once
// The marks on the board that guide a player: the hint's flat arrow pointing the way over a
// character and its hourglass where waiting for a timer is the move, and the arrow keys' caps.
// Templates, made when a hint or the caps show.

namespace engine {
class Engine;
}

namespace scene {

// Registers game::HINT_ARROW_TEMPLATE, game::HINT_HOURGLASS_TEMPLATE and
// game::ARROW_KEY_MARK_TEMPLATE with the engine.
void registerHintMarkerTemplates(engine::Engine& engine);

}  // namespace scene

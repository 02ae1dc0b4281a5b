#pragma once
// The key cap that shows a keyboard player where an arrow key walks (game::ArrowKeyMarks places
// four): a template, made when the marks show.

namespace engine {
class Engine;
}

namespace scene {

// Registers game::ARROW_KEY_MARK_TEMPLATE with the engine.
void registerArrowKeyMarkTemplate(engine::Engine& engine);

}  // namespace scene

#include "scene/game_scene.h"

#include "engine/engine.h"

namespace scene {

void registerTemplates(engine::Engine& engine) { (void)engine; }

}  // namespace scene

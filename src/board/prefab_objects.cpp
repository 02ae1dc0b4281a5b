/*
 * Builds board objects from templates in the engine's scene, turning away a kind code without a
 * template before its path is made.
 */
#include "board/prefab_objects.h"

#include "engine/engine.h"

namespace board {

engine::SceneObject* PrefabObjects::make(std::string_view path) const {
    return engine_.templates().instantiate(engine_.scene(), path);
}

engine::SceneObject* PrefabObjects::getCubeObject(std::string_view cubeCode) const {
    return kind::hasTemplate(cubeCode) ? make(templatePath(cubeCode)) : nullptr;
}

}  // namespace board

/*
 * Looks up a builder by path, runs it in the scene and wakes the tree once it is complete.
 */
#include "engine/templates.h"

#include "engine/scene.h"

namespace engine {

SceneObject* Templates::instantiate(Scene& scene, std::string_view path) const {
    const auto found = builders_.find(path);
    if (found == builders_.end()) {
        return nullptr;
    }
    SceneObject& root = found->second(scene);
    scene.wake(root);
    return &root;
}

}  // namespace engine

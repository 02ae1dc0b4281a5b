#pragma once
// Makes board objects from the object templates "Prefabs/<code>"; every call builds a fresh object.

#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace board {

class PrefabObjects {
public:
    explicit PrefabObjects(engine::Engine& engine) : engine_(engine) {}

    // Each returns the new, woken root object, or nullptr when the template is missing.
    engine::SceneObject* getPlayerObject() const { return make("Prefabs/p"); }
    engine::SceneObject* getOriginalObject() const { return make("Prefabs/o"); }
    engine::SceneObject* getFinishObject() const { return make("Prefabs/f"); }
    engine::SceneObject* getDoubleObject() const { return make("Prefabs/d"); }
    engine::SceneObject* getBridgeObject() const { return make("Prefabs/b"); }
    engine::SceneObject* getBridgeCreatedObject() const { return make("Prefabs/bc"); }
    engine::SceneObject* getLockObject() const { return make("Prefabs/l"); }
    engine::SceneObject* getNewSectionObject() const { return make("Prefabs/n"); }
    engine::SceneObject* getTransferObject() const { return make("Prefabs/t"); }
    engine::SceneObject* getTransferDestionationObject() const { return make("Prefabs/td"); }
    engine::SceneObject* getRemoveBoxObject() const { return make("Prefabs/rm"); }
    engine::SceneObject* getTimerObject() const { return make("Prefabs/tm"); }

    // The template for a cube kind code ("o", "f", ...), or nullptr for a kind without one.
    engine::SceneObject* getCubeObject(std::string_view cubeCode) const;

private:
    engine::SceneObject* make(std::string_view path) const;

    engine::Engine& engine_;
};

}  // namespace board

#pragma once
// Makes board objects from the object templates "Prefabs/<code>"; every call builds a fresh object.

#include "board/cube_kinds.h"

#include <string>
#include <string_view>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace board {

// The resource path of the template for a kind code or the character ("Prefabs/o", "Prefabs/p").
inline std::string templatePath(std::string_view code) { return "Prefabs/" + std::string(code); }

class PrefabObjects {
public:
    explicit PrefabObjects(engine::Engine& engine) : engine_(engine) {}

    // Each returns the new, woken root object, or nullptr when the template is missing.
    engine::SceneObject* getPlayerObject() const { return make(templatePath(kind::CHARACTER)); }
    engine::SceneObject* getOriginalObject() const { return make(templatePath(kind::ORDINARY)); }
    engine::SceneObject* getFinishObject() const { return make(templatePath(kind::FINISH)); }
    engine::SceneObject* getDoubleObject() const { return make(templatePath(kind::DOUBLE)); }
    engine::SceneObject* getBridgeObject() const { return make(templatePath(kind::BRIDGE)); }
    engine::SceneObject* getBridgeCreatedObject() const { return make(templatePath(kind::BRIDGE_CREATED)); }
    engine::SceneObject* getLockObject() const { return make(templatePath(kind::LOCK)); }
    engine::SceneObject* getNewSectionObject() const { return make(templatePath(kind::NEW_SECTION)); }
    engine::SceneObject* getTransferObject() const { return make(templatePath(kind::TRANSFER)); }
    engine::SceneObject* getTransferDestionationObject() const { return make(templatePath(kind::TRANSFER_DESTINATION)); }
    engine::SceneObject* getRemoveBoxObject() const { return make(templatePath(kind::REMOVER)); }
    engine::SceneObject* getTimerObject() const { return make(templatePath(kind::TIMER)); }

    // The template for a cube kind code ("o", "f", ...), or nullptr for a kind without one.
    engine::SceneObject* getCubeObject(std::string_view cubeCode) const;

private:
    engine::SceneObject* make(std::string_view path) const;

    engine::Engine& engine_;
};

}  // namespace board

#pragma once
// Showing and hiding an object named by a handle, which may already read empty: the scene-set
// references of the screens and cards are used this way everywhere.

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"

#include <concepts>

namespace engine {

inline void setActive(const Handle<SceneObject>& object, bool active) {
    if (auto* target = object.get()) {
        target->setActive(active);
    }
}

// The same for the object that carries a component named by a handle.
template <class C>
    requires std::derived_from<C, Component>
void setActive(const Handle<C>& component, bool active) {
    if (auto* target = component.get()) {
        target->object().setActive(active);
    }
}

// Whether the object is there and switched on itself (its parents aside).
inline bool isActive(const Handle<SceneObject>& object) {
    const auto* target = object.get();
    return target != nullptr && target->activeSelf();
}

}  // namespace engine

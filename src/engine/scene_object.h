#pragma once
// A node of the scene graph: name, active flag, parent and children, transform, components.

#include "engine/component.h"
#include "engine/component_list.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return scene_; }
    Engine& engine() const;

    // Activity. An inactive object runs no component steps, nor do its descendants.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy. The scene owns root objects; an object owns its children.
    SceneObject* parent() const { return parent_; }
    // Moves the object under `newParent` (nullptr: a root), keeping its local transform.
    void setParent(SceneObject* newParent);
    std::size_t childCount() const { return children_.size(); }
    // Makes room for that many children, so that building them allocates once.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    SceneObject& child(std::size_t index) const { return *children_[index]; }
    // The first direct child, or the first descendant in depth-first order, of that name.
    SceneObject* findChild(std::string_view name) const;
    SceneObject* findDescendant(std::string_view name) const;
    // Woken into its scene (see Scene::wake): objects built under it afterwards need a wake of their own.
    bool live() const { return live_; }
    // Marked for destruction at the end of the frame (see Scene::destroy).
    bool markedForDestruction() const { return markedForDestruction_; }

    // Moves only to please the eye (the drifting stars), it and all below it: its components hold
    // still while the engine's motion is reduced, and the front end may show its motion at a lower
    // frame rate than the rest.
    bool ambientMotion = false;
    // Whether it or an object above it moves only to please the eye.
    bool inAmbientMotion() const;
    // Whether it is `ancestor` or lies below it.
    bool isWithin(const SceneObject& ancestor) const;

    // Transform: local position, turn about the vertical axis in degrees, scale.
    Vec3 localPosition{0.0f};
    float localRotationY = 0.0f;
    Vec3 localScale{1.0f};

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(const Vec3& position);
    float worldRotationY() const;
    // Moves by `delta` measured along the object's own axes (its forward is +z once turned).
    void translateSelf(const Vec3& delta);

    // Components, in the order they were added.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *component;
        added.updates_ = !std::is_same_v<decltype(&T::update), void (Component::*)(float)>;
        added.starts_ = !std::is_same_v<decltype(&T::start), void (Component::*)()>;
        attach(std::move(component));
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> matches;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                matches.push_back(match);
            }
        }
        return matches;
    }
    // On this object or, depth first, on a descendant.
    template <class T>
    T* getComponentInChildren() const {
        if (auto* own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (auto* found = child->getComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const ComponentList& components() const { return components_; }

    Handle<SceneObject> handle() { return Handle<SceneObject>(weak_from_this()); }

private:
    friend class Scene;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void notifyActivation(bool becameActive);
    std::shared_ptr<SceneObject> detachChild(SceneObject& child);

    Scene& scene_;
    std::string name_;
    bool active_ = true;
    bool live_ = false;
    bool markedForDestruction_ = false;
    // Its components are gone; it leaves its parent with the rest of this frame's destructions.
    bool detaching_ = false;
    // activeInHierarchy() as it was at the scene's activity change numbered activityEpoch_.
    mutable bool activeInHierarchy_ = true;
    mutable std::uint64_t activityEpoch_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    ComponentList components_;
};

template <class T>
Handle<T> handleOf(T& component) {
    std::shared_ptr<SceneObject> owner = component.object().shared_from_this();
    return Handle<T>(std::weak_ptr<T>(std::shared_ptr<T>(owner, &component)));
}

}  // namespace engine

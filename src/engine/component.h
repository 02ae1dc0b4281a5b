#pragma once
// The base of every behaviour attached to a scene object: lifecycle steps the engine calls.

#include "engine/handle.h"
#include "engine/messages.h"

#include <cstddef>
#include <string_view>

namespace engine {

class Engine;
class Scene;
class SceneObject;

class Component {
public:
    explicit Component(SceneObject& owner);
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Creation step: once, on the first activation of the object inside a live scene.
    virtual void awake() {}
    // Scene-start step: once, before the component's first frame.
    virtual void start() {}
    // Per-frame step, while the object is active in the hierarchy and the component enabled.
    virtual void update(float dt) { (void)dt; }
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Just before the object is destroyed at the end of a frame.
    virtual void onDestroy() {}

    // Runs the operation called `name` if this component's class has one; true if it did.
    virtual bool receive(std::string_view name, const MessageArg& arg) {
        (void)name;
        (void)arg;
        return false;
    }

    SceneObject& object() const { return owner_; }
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Sends a named message to the main object (see MessageBus).
    void send(std::string_view name, const MessageArg& arg = {}) const;

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject& owner_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    std::size_t registryIndex_ = 0;
    std::size_t updaterIndex_ = 0;
    // The class has a per-frame step of its own; the frame loop passes the others by.
    bool updates_ = true;
    // The class has a scene-start step of its own; a component with neither step waits for no start.
    bool starts_ = true;
};

// A handle to a component that reads as empty once its object is destroyed.
template <class T>
Handle<T> handleOf(T& component);

}  // namespace engine

namespace engine {

// Base for a component whose class answers named messages. The class declares, once,
//   static const MessageTable<Self>& messageTable();
// listing its operations by name.
template <class Self>
class MessageReceiver : public Component {
public:
    using Component::Component;
    bool receive(std::string_view name, const MessageArg& arg) override {
        return Self::messageTable().dispatch(static_cast<Self&>(*this), name, arg);
    }
};

}  // namespace engine

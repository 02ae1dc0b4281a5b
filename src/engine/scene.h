#pragma once
// Owns every object of a scene and runs the components' steps in the engine's frame order.

#include "engine/scene_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new object, active, under `parent` or as a root. Its components wait for wake().
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Makes a built object tree live: components of objects active in the hierarchy run their
    // creation step (and onEnable) now, the others on their first activation. Objects created
    // under a live parent must be woken too, once their settings are in place.
    void wake(SceneObject& root);
    // Marks the object (and so its descendants) for destruction at the end of the frame.
    void destroy(SceneObject& object);

    void setMainObject(SceneObject& object) { mainObject_ = object.handle(); }
    SceneObject* mainObject() const { return mainObject_.get(); }

    // The first object of that name, depth first over the roots in creation order.
    SceneObject* find(std::string_view name) const;
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& root(std::size_t index) const { return *roots_[index]; }

    // Frame steps 2, 3 and 5; the engine runs them in order.
    void runPendingStarts();
    // `holdAmbient`: the components of objects in ambient motion (SceneObject::ambientMotion) skip it.
    void runUpdates(float dt, bool holdAmbient = false);
    // One subtree held still (a paused game's board): its components skip their step and the
    // routines its objects own wait, until it is let go (nullptr) or destroyed.
    void holdStill(SceneObject* subtree) { heldStill_ = subtree != nullptr ? subtree->handle() : Handle<SceneObject>{}; }
    SceneObject* heldStill() const { return heldStill_.get(); }
    void destroyMarked();

    // Every live component in creation order (for drawing and inspection).
    template <class F>
    void forEachComponent(F&& visit) const {
        for (Component* component : registry_) {
            if (component != nullptr) {
                visit(*component);
            }
        }
    }

private:
    friend class SceneObject;
    friend class Component;

    void registerComponent(Component& component);
    void awaken(Component& component);
    void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    // Lists of objects that wake and destroyMarked walk, kept for the next call: a board wakes
    // and lets go of thousands of small trees. A wake from inside a component's step borrows a
    // list of its own.
    std::vector<SceneObject*> borrowList();
    void giveBack(std::vector<SceneObject*> list);
    std::shared_ptr<SceneObject> detachRoot(SceneObject& object);
    // Takes the objects out of their parents' children (or the roots) in one pass per parent.
    void detachDoomed(const std::vector<std::shared_ptr<SceneObject>>& doomed);

    Engine& engine_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    Handle<SceneObject> heldStill_;
    // A change of any object's activity or parent: the objects' cached activity in the hierarchy
    // is worked out again when next asked.
    void activityChanged() { ++activityEpoch_; }

    std::vector<Component*> registry_;
    // The components with a per-frame step of their own, in creation order: the only ones the
    // frame's update visits.
    std::vector<Component*> updaters_;
    std::vector<std::pair<Handle<SceneObject>, Component*>> pendingStarts_;
    // Components awake but inactive at their start: looked at again only after some activity changed.
    std::vector<std::pair<Handle<SceneObject>, Component*>> dormantStarts_;
    std::uint64_t activityEpoch_ = 1;
    std::uint64_t dormantSeenAt_ = 0;
    std::vector<Handle<SceneObject>> marked_;
    Handle<SceneObject> mainObject_;
    bool registryHasHoles_ = false;
    std::vector<std::vector<SceneObject*>> spareLists_;
};

}  // namespace engine

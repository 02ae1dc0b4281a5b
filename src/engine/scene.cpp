/*
 * Owns the tree of objects and, beside it, keeps lists of plain component pointers that the frame
 * steps walk. A component is listed by registerComponent, awakened by wake, which queues its
 * start, started by runPendingStarts, and only then stepped by runUpdates. destroy merely marks an
 * object; destroyMarked tears it down later, so pointers stay good while the updates run. Each
 * component remembers its places in the lists, so it can be taken out without a search, and the
 * holes are closed once at the end.
 */
#include "engine/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
    // Components may reach for the scene while they are torn down; let them find an empty registry.
    registry_.clear();
    // These lists point into objects that roots_ owns, so they are emptied before the owners go.
    // No onDestroy is called from here.
    updaters_.clear();
    spareLists_.clear();
    pendingStarts_.clear();
    dormantStarts_.clear();
    roots_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    // Must be owned by a shared_ptr from the start: destroyMarked calls shared_from_this on it.
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    created.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return created;
}

std::vector<SceneObject*> Scene::borrowList() {
    if (spareLists_.empty()) {
        return {};
    }
    std::vector<SceneObject*> list = std::move(spareLists_.back());
    spareLists_.pop_back();
    return list;
}

void Scene::giveBack(std::vector<SceneObject*> list) {
    // Clearing keeps the vector's capacity, which is what makes lending it again worthwhile.
    list.clear();
    spareLists_.push_back(std::move(list));
}

void Scene::wake(SceneObject& root) {
    std::vector<SceneObject*> subtree = borrowList();
    collectSubtree(root, subtree);
    // The whole subtree is live before the first awake runs, so a component's awake does not meet
    // a half-live tree.
    for (SceneObject* object : subtree) {
        object->live_ = true;
    }
    for (SceneObject* object : subtree) {
        // Asked at each object's turn, not beforehand, so an earlier awake that switched this
        // object off is respected.
        if (!object->activeInHierarchy()) {
            continue;
        }
        // Goes by index and reads the size anew each time, as an awake that adds a component to
        // this object may move the list.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.enabled_ && !component.awoken_) {
                awaken(component);
            }
        }
    }
    giveBack(std::move(subtree));
}

void Scene::awaken(Component& component) {
    // Set before any component code runs, so a nested wake of the same tree does not awaken it
    // twice.
    component.awoken_ = true;
    // A component that only updates is queued too, since runUpdates passes over whatever has not
    // been marked as started.
    if (component.starts_ || component.updates_) {
        // Queued before awake(), so a component that wakes others from its awake is started ahead
        // of them.
        pendingStarts_.emplace_back(component.object().handle(), &component);
    }
    component.awake();
    component.onEnable();
}

void Scene::destroy(SceneObject& object) {
    // A second call changes nothing, so an object is queued for destruction once.
    if (object.markedForDestruction_) {
        return;
    }
    object.markedForDestruction_ = true;
    marked_.push_back(object.handle());
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name) {
            return root.get();
        }
        if (SceneObject* found = root->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::registerComponent(Component& component) {
    // The index must match the component's place in the list at all times: destroyMarked clears
    // that slot unseen.
    component.registryIndex_ = registry_.size();
    registry_.push_back(&component);
    if (component.updates_) {
        component.updaterIndex_ = updaters_.size();
        updaters_.push_back(&component);
    }
}

void Scene::runPendingStarts() {
    std::vector<std::pair<Handle<SceneObject>, Component*>> pending;
    // The dormant ones first, as they were queued before the new ones.
    if (dormantSeenAt_ != activityEpoch_ && !dormantStarts_.empty()) {
        // Taken only when the activity epoch has moved. With both at 5 the dormant list is left
        // alone; once some change makes the epoch 6, it is walked again.
        pending.swap(dormantStarts_);
        pending.insert(pending.end(), pendingStarts_.begin(), pendingStarts_.end());
        pendingStarts_.clear();
    } else {
        // The queue is emptied into a local list, so starts queued by a running start() wait for
        // the next call and do not disturb this walk.
        pending.swap(pendingStarts_);
    }
    // Noted before the starts run: a start() that changes activity moves the epoch past this
    // value, and the next call looks at the dormant ones again.
    dormantSeenAt_ = activityEpoch_;
    for (auto& [owner, component] : pending) {
        // Must come before the component is touched: once its object is gone, the plain pointer
        // dangles.
        if (owner.empty()) {
            continue;
        }
        if (!component->isActiveAndEnabled()) {
            dormantStarts_.emplace_back(owner, component);
            continue;
        }
        if (!component->started_) {
            component->started_ = true;
            component->start();
        }
    }
}

void Scene::runUpdates(float dt, bool holdAmbient) {
    // Components created during this step wait for the next frame, as their start has not run.
    const std::size_t count = updaters_.size();
    // Read once, so a holdStill made from an update takes hold at the next call.
    const SceneObject* held = heldStill_.get();
    for (std::size_t i = 0; i < count; ++i) {
        // By index, because an update that creates components can make the list grow and move.
        Component* component = updaters_[i];
        if (component != nullptr && component->started_ && component->isActiveAndEnabled() &&
            !(holdAmbient && component->object().inAmbientMotion()) &&
            !(held != nullptr && component->object().isWithin(*held))) {
            component->update(dt);
        }
    }
}

void Scene::collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    // A parent goes before its children, so awake and onDestroy also run from the top of the tree
    // down.
    out.push_back(&object);
    for (const auto& child : object.children_) {
        collectSubtree(*child, out);
    }
}

std::shared_ptr<SceneObject> Scene::detachRoot(SceneObject& object) {
    // The object must be a root, as the search result is used directly. The caller becomes the
    // owner of what is returned.
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    std::shared_ptr<SceneObject> detached = std::move(*it);
    roots_.erase(it);
    return detached;
}

// A whole board goes at once: each parent's list of children is swept once, not searched and
// shifted for every child that leaves it.
void Scene::detachDoomed(const std::vector<std::shared_ptr<SceneObject>>& doomed) {
    std::vector<SceneObject*> parents;
    bool rootsLeave = false;
    for (const auto& object : doomed) {
        if (object->parent_ == nullptr) {
            rootsLeave = true;
        } else {
            parents.push_back(object->parent_);
        }
    }
    std::sort(parents.begin(), parents.end());
    // Sorting brings equal parents together so that unique can drop the repeats: 300 objects under
    // one parent cost one sweep.
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    const auto leaving = [](const std::shared_ptr<SceneObject>& object) { return object->detaching_; };
    for (SceneObject* parent : parents) {
        // Relies on destroyMarked having set detaching_. The objects outlive the sweep because
        // `doomed` still owns them, and the children that stay keep their order.
        std::erase_if(parent->children_, leaving);
    }
    if (rootsLeave) {
        std::erase_if(roots_, leaving);
    }
}

// A marked ancestor takes its whole subtree along; the descendant needs no turn of its own.
static bool hasMarkedAncestor(const SceneObject& object) {
    // Starts at the parent, so the object's own mark does not count.
    for (const SceneObject* node = object.parent(); node != nullptr; node = node->parent()) {
        if (node->markedForDestruction()) {
            return true;
        }
    }
    return false;
}

void Scene::destroyMarked() {
    // An onDestroy may mark further objects. They land in the emptied marked_ and get another
    // round within this same call.
    while (!marked_.empty()) {
        std::vector<Handle<SceneObject>> marked;
        marked.swap(marked_);
        // Held here in the order they were marked, so they are torn down in that order once
        // every parent has let go of them.
        std::vector<std::shared_ptr<SceneObject>> doomed;
        for (const Handle<SceneObject>& handle : marked) {
            SceneObject* object = handle.get();
            if (object == nullptr || hasMarkedAncestor(*object)) {
                continue;
            }
            std::vector<SceneObject*> subtree = borrowList();
            collectSubtree(*object, subtree);
            for (SceneObject* node : subtree) {
                for (const auto& component : node->components_) {
                    // A component that was never awakened gets no onDestroy, so the two calls stay
                    // paired.
                    if (component->awoken_) {
                        component->onDestroy();
                    }
                    // Emptied, not erased: erasing would shift the later components away from
                    // their stored indices.
                    registry_[component->registryIndex_] = nullptr;
                    if (component->updates_) {
                        updaters_[component->updaterIndex_] = nullptr;
                    }
                }
            }
            giveBack(std::move(subtree));
            object->detaching_ = true;
            // This owner keeps the object alive after its parent lets go.
            doomed.push_back(object->shared_from_this());
        }
        detachDoomed(doomed);
        registryHasHoles_ = registryHasHoles_ || !doomed.empty();
        // Dropping the last owner here turns every handle to these objects empty.
        doomed.clear();
    }
    if (registryHasHoles_) {
        // Closes the holes in creation order and then renumbers: with A, a hole and C, C moves
        // from index 2 to 1.
        std::erase(registry_, nullptr);
        for (std::size_t i = 0; i < registry_.size(); ++i) {
            registry_[i]->registryIndex_ = i;
        }
        std::erase(updaters_, nullptr);
        for (std::size_t i = 0; i < updaters_.size(); ++i) {
            updaters_[i]->updaterIndex_ = i;
        }
        registryHasHoles_ = false;
        // Makes the next runPendingStarts walk the dormant list, where entries whose object is
        // gone are dropped.
        activityChanged();
    }
}

}  // namespace engine

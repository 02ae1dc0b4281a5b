/*
 * Keeps the scene's tree: switching subtrees on and off, moving objects between parents, searching
 * by name and combining transforms. Each object caches its activity against a counter in the
 * scene, and both setActive and setParent report their change there so that stale answers are
 * dropped. A parent's child list, or the scene's root list, holds the owning pointer, while
 * parent_ only points back up. World transforms are not cached; each query walks up through the
 * parents.
 */
#include "engine/scene_object.h"

#include "engine/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const { return scene_.engine(); }

bool SceneObject::activeInHierarchy() const {
    // Asked for every component of every frame: worked out again only after some object's
    // activity or parent changed, from the parent's own cached answer.
    if (activityEpoch_ != scene_.activityEpoch_) {
        activeInHierarchy_ = active_ && (parent_ == nullptr || parent_->activeInHierarchy());
        activityEpoch_ = scene_.activityEpoch_;
    }
    return activeInHierarchy_;
}

bool SceneObject::inAmbientMotion() const {
    for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
        if (at->ambientMotion) {
            return true;
        }
    }
    return false;
}

bool SceneObject::isWithin(const SceneObject& ancestor) const {
    for (const SceneObject* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::setActive(bool active) {
    if (active == active_) {
        return;
    }
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    active_ = active;
    // Comes before the notifications, so a callback that asks activeInHierarchy() gets the new
    // state and not the cached one.
    scene_.activityChanged();
    if (live_ && parentActive) {
        notifyActivation(active);
    }
}

// Runs the creation step or onEnable (or onDisable) down the subtree that changed state,
// skipping branches that stay inactive on their own.
void SceneObject::notifyActivation(bool becameActive) {
    // When switching off, the object setActive was called on already has active_ false, yet its
    // components still need onDisable; only a switch on stops here.
    if (!active_) {
        if (becameActive) {
            return;
        }
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (!component.enabled_) {
            continue;
        }
        if (becameActive) {
            if (!component.awoken_) {
                scene_.awaken(component);
            } else {
                component.onEnable();
            }
        } else if (component.awoken_) {
            component.onDisable();
        }
    }
    // By index, because a callback may add children here and a growing vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject& child = *children_[i];
        if (child.active_) {
            child.notifyActivation(becameActive);
        }
    }
}

void SceneObject::setParent(SceneObject* newParent) {
    if (newParent == parent_) {
        return;
    }
    // Holds ownership while the object is in neither list. The new parent must not lie within this
    // object, or walks up the parents would never end.
    std::shared_ptr<SceneObject> self = parent_ != nullptr ? parent_->detachChild(*this) : scene_.detachRoot(*this);
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_.roots_.push_back(std::move(self));
    }
    scene_.activityChanged();
}

std::shared_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    // The child must be in the list, since the search result is used unchecked.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    std::shared_ptr<SceneObject> detached = std::move(*it);
    children_.erase(it);
    return detached;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (SceneObject* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Points are scaled, then turned, then moved: with scale 2, a turn of 90 and position (5, 0, 0),
// the point (0, 0, 1) lands on (7, 0, 0).
glm::mat4 SceneObject::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m = glm::rotate(m, glm::radians(localRotationY), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, localScale);
}

glm::mat4 SceneObject::worldMatrix() const {
    return parent_ != nullptr ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 SceneObject::worldPosition() const {
    if (parent_ == nullptr) {
        return localPosition;
    }
    return Vec3(parent_->worldMatrix() * glm::vec4(localPosition, 1.0f));
}

void SceneObject::setWorldPosition(const Vec3& position) {
    if (parent_ == nullptr) {
        localPosition = position;
        return;
    }
    // Needs a non-zero scale on each axis of every ancestor, or the matrix has no inverse.
    localPosition = Vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(position, 1.0f));
}

// Angles simply add because all turns share the vertical axis; the sum is not wrapped, so 200
// under 200 gives 400.
float SceneObject::worldRotationY() const {
    return parent_ != nullptr ? parent_->worldRotationY() + localRotationY : localRotationY;
}

void SceneObject::translateSelf(const Vec3& delta) {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(worldRotationY()), glm::vec3(0.0f, 1.0f, 0.0f));
    // The zero w keeps delta a direction, and going through world space keeps the parents' scale
    // from stretching the step.
    setWorldPosition(worldPosition() + Vec3(turn * glm::vec4(delta, 0.0f)));
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    components_.push_back(std::move(component));
    scene_.registerComponent(added);
}

}  // namespace engine

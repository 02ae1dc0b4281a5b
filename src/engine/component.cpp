/*
 * Links a component to its owner's scene and engine, and turns changes of the enabled flag into
 * lifecycle calls.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

Component::Component(SceneObject& owner) : owner_(owner) {}

Scene& Component::scene() const { return owner_.scene(); }

Engine& Component::engine() const { return owner_.engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // Changed before the hooks run, because they may ask isActiveAndEnabled():
    // AudioSource::onEnable() would start no sound if the flag were still false.
    enabled_ = enabled;
    scene().activityChanged();
    if (!owner_.live_ || !owner_.activeInHierarchy()) {
        return;
    }
    if (enabled_) {
        if (!awoken_) {
            scene().awaken(*this);
        } else {
            onEnable();
        }
    } else if (awoken_) {
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_.activeInHierarchy(); }

void Component::send(std::string_view name, const MessageArg& arg) const { engine().messages().send(name, arg); }

}  // namespace engine

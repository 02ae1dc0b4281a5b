#pragma once
// A child object, or a component on one, that is built the first time anyone asks for it. An
// object with many parts that are seldom used (effects waiting hidden until they play) builds none
// of them until one is needed, so thousands of such objects cost little to make and to let go.

#include "engine/handle.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class LazyPart {
public:
    // Builds the part under `owner` and returns it; the part is woken here when the owner is live.
    // A builder that keeps no more than a pointer is held without an allocation of its own.
    using Builder = std::function<T&(SceneObject& owner)>;

    LazyPart() = default;
    LazyPart(SceneObject& owner, Builder builder) : owner_(&owner), builder_(std::move(builder)) {}

    // The part, built now if it was not yet; nullptr without a builder or once the part is gone.
    T* get() const {
        if (!asked_ && builder_) {
            asked_ = true;
            T& part = builder_(*owner_);
            SceneObject& object = objectOf(part);
            if (owner_->live()) {
                owner_->scene().wake(object);
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                part_ = object.handle();
            } else {
                part_ = handleOf(part);
            }
        }
        return part_.get();
    }
    // The part if it was built, without building it: what has never been built is hidden and still.
    T* built() const { return part_.get(); }

    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    static SceneObject& objectOf(T& part) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return part;
        } else {
            return part.object();
        }
    }

    SceneObject* owner_ = nullptr;
    Builder builder_ = nullptr;
    mutable bool asked_ = false;
    mutable Handle<T> part_;
};

}  // namespace engine

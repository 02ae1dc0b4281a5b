#pragma once
// A reference to a scene object or component that reads as empty once the object is destroyed.

#include <memory>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)), raw_(target_.lock().get()) {}

    // The target for immediate use, or nullptr when it has been destroyed (or never set).
    // Do not keep the pointer past the current frame; keep the handle.
    // The scene owns every object, so a target that has not expired is alive: reading the use count
    // is enough, without taking a share of ownership on every access.
    T* get() const { return target_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool empty() const { return target_.expired(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<T> target_;
    T* raw_ = nullptr;
};

}  // namespace engine

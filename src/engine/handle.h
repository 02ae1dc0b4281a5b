#pragma once
// A reference to a scene object or component that reads as empty once the object is destroyed.

#include <memory>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<T> target) : target_(std::move(target)) {}

    // The target for immediate use, or nullptr when it has been destroyed (or never set).
    // Do not keep the pointer past the current frame; keep the handle.
    T* get() const { return target_.expired() ? nullptr : target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool empty() const { return target_.expired(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine

#pragma once
// The components of one scene object, in the order they were added. Nearly every object carries
// one or two, and a board has tens of thousands of objects: the first two are held in place, and
// only an object with more keeps them on the heap.

#include "engine/component.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class ComponentList {
public:
    using Owned = std::unique_ptr<Component>;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    // In the order they were added, as a vector would.
    ~ComponentList() {
        for (std::size_t i = 0; i < size_; ++i) {
            data()[i].reset();
        }
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Owned& operator[](std::size_t index) const { return data()[index]; }
    const Owned* begin() const { return data(); }
    const Owned* end() const { return data() + size_; }

    void push_back(Owned component) {
        if (spilled_.empty() && size_ < held_.size()) {
            held_[size_++] = std::move(component);
            return;
        }
        if (spilled_.empty()) {
            spilled_.reserve(held_.size() * 2);
            for (Owned& held : held_) {
                spilled_.push_back(std::move(held));
            }
        }
        spilled_.push_back(std::move(component));
        ++size_;
    }

private:
    Owned* data() { return spilled_.empty() ? held_.data() : spilled_.data(); }
    const Owned* data() const { return spilled_.empty() ? held_.data() : spilled_.data(); }

    std::array<Owned, 2> held_;
    std::vector<Owned> spilled_;
    std::size_t size_ = 0;
};

}  // namespace engine

#pragma once
// Objects that live as long as the engine's run, one of each type, made on first use: state that
// outlasts every component yet belongs to this run alone, since a second engine is a second run.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class RunServices {
public:
    // The run's one `T`, default-constructed the first time it is asked for.
    template <class T>
    T& get() {
        std::shared_ptr<void>& slot = services_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine

#include "engine/messages.h"

#include "engine/scene.h"

namespace engine {

void MessageBus::send(std::string_view name, const MessageArg& arg) {
    if (trace_) {
        trace_(name);
    }
    SceneObject* main = scene_.mainObject();
    if (main == nullptr) {
        return;
    }
    // Receivers may add components to the main object; only those present now are called.
    const std::size_t count = main->components().size();
    for (std::size_t i = 0; i < count; ++i) {
        main->components()[i]->receive(name, arg);
    }
}

}  // namespace engine

/*
 * Delivers a message to the components the main object has at that moment, and in debug builds
 * logs one that none of them took. Without a main object the message counts as unhandled.
 */
#include "engine/messages.h"

#include "engine/log.h"
#include "engine/printable_text.h"
#include "engine/scene.h"

namespace engine {

namespace {

#ifdef NDEBUG
constexpr bool REPORTS_UNHANDLED = false;
#else
constexpr bool REPORTS_UNHANDLED = true;
#endif

}  // namespace

void MessageBus::send(std::string_view name, const MessageArg& arg) {
    // Calling an empty std::function would throw.
    if (trace_) {
        trace_(name);
    }
    bool handled = false;
    if (SceneObject* main = scene_.mainObject()) {
        // Receivers may add components to the main object; only those present now are called.
        const std::size_t count = main->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            // The list is fetched anew each turn, as adding a component may move its storage. One
            // receiver's success does not stop the others from being asked.
            if (main->components()[i]->receive(name, arg)) {
                handled = true;
            }
        }
    }
    if (REPORTS_UNHANDLED && !handled) {
        log_.write("message " + quoteText(name, '"') + ": no component of the main object handles it");
    }
}

}  // namespace engine

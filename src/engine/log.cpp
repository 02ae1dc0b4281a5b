#include "engine/log.h"

namespace engine {

void Log::write(std::string_view line) {
    for (const Sink& sink : sinks_) {
        sink(line);
    }
}

}  // namespace engine

/*
 * Passes each escaped line to every sink, or stores it while there is none.
 */
#include "engine/log.h"

#include "engine/printable_text.h"

namespace engine {

void Log::write(std::string_view line) {
    const std::string printable = escapeControls(line);
    if (sinks_.empty()) {
        // When the store is full, the earliest lines stay and later ones are dropped.
        if (earlyLines_.size() < MAX_EARLY_LINES) {
            earlyLines_.push_back(printable);
        }
        return;
    }
    for (const Sink& sink : sinks_) {
        sink(printable);
    }
}

void Log::addSink(Sink sink) {
    sinks_.push_back(std::move(sink));
    for (const std::string& line : earlyLines_) {
        sinks_.back()(line);
    }
    // Cleared so that a second sink does not get them again.
    earlyLines_.clear();
}

}  // namespace engine

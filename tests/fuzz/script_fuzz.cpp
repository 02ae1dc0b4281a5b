// The --script parser: any text becomes events in frame order or one ScriptError line.
#include "app/options.h"
#include "app/script.h"
#include "fuzz_support.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::vector<app::ScriptEvent> events = app::parseScript(fuzz::asText(data, size), "fuzz.play");
        if (!std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; })) {
            fuzz::fail("the events are not in frame order", "");
        }
        // The longest run asked for still ends after the last event: no frame count wraps around.
        if (!events.empty() && app::runLength(app::MAX_RUN_FRAMES, events) <= events.back().frame) {
            fuzz::fail("the run's length wraps around", std::to_string(events.back().frame));
        }
    } catch (const app::ScriptError& error) {
        fuzz::requireOneLine(error.what());
    }
    return 0;
}

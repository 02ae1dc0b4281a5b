// The --script parser: any text becomes events in frame order or one ScriptError line.
#include "app/script.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::vector<app::ScriptEvent> events = app::parseScript(fuzz::asText(data, size), "fuzz.play");
        if (!std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; })) {
            fuzz::fail("the events are not in frame order", "");
        }
        (void)app::runLength(1, events);
    } catch (const app::ScriptError& error) {
        fuzz::requireOneLine(error.what());
    }
    return 0;
}

#pragma once
// A run in a real window (or offscreen): measured frame time, real input, sound and links.

#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"

#include <chrono>
#include <vector>

namespace app {

// Runs the game scene (or the preview scene) in a window as the options say; returns the exit
// status. `started` is when the process began.
int runWindowed(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events,
                std::chrono::steady_clock::time_point started);

}  // namespace app

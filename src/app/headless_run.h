#pragma once
// A run without window or audio device: fixed frame time, scripted input, log lines to stdout.

#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"

#include <vector>

namespace app {

// Runs the game scene (or the preview scene) as the options say; returns the exit status.
int runHeadless(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events);

}  // namespace app

#pragma once
// The headless run of the level preview: fixed frame time, no input, log lines to stdout.

#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"

#include <functional>
#include <vector>

namespace app {

// Runs the preview of level *options.preview for options.frames frames and, with --print-board,
// prints its board; returns the exit status. The preview takes no input, so a script is refused.
int runPreviewHeadless(const Options& options, engine::EngineConfig config, const std::vector<ScriptEvent>& events,
                       const std::function<void(engine::Engine&)>& prepare);

}  // namespace app

#pragma once
// The command line of `stepfall`: parses the options and runs the game.

#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

namespace app {

// The runs that need a front end. A build with a window hands them in; a build without one leaves
// them empty, and the options that need them are refused.
struct WindowRuns {
    std::function<int(const Options&, engine::EngineConfig, const std::vector<ScriptEvent>&,
                      std::chrono::steady_clock::time_point)>
        runWindowed;
    std::function<int(int pixels, const std::filesystem::path& file)> renderIcon;
};

// Returns the process exit status. `started` is when the process began, for the time to the
// first frame.
int runCommandLine(int argc, char** argv, std::chrono::steady_clock::time_point started, const WindowRuns& windowRuns);

}  // namespace app

#pragma once
// The command line of `stepfall`: parses the options and runs the game.

#include <chrono>

namespace app {

// Returns the process exit status. `started` is when the process began, for the time to the
// first frame.
int runCommandLine(int argc, char** argv, std::chrono::steady_clock::time_point started);

}  // namespace app

#pragma once
// The command line of `stepfall`: parses the options and runs the game.

namespace app {

// Returns the process exit status.
int runCommandLine(int argc, char** argv);

}  // namespace app

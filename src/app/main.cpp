/*
 * Takes the start time first, then runs the command line with both front-end runs supplied.
 */
#include "app/command_line.h"
#include "app/icon_run.h"
#include "app/window_run.h"

#include <chrono>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    return app::runCommandLine(argc, argv, started, {app::runWindowed, app::renderIcon});
}

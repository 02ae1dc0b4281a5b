// The program of a build without a front end: it runs headless only.
#include "app/command_line.h"

#include <chrono>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    return app::runCommandLine(argc, argv, started, {});
}

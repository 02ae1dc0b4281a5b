#include "app/command_line.h"

namespace app {

int runCommandLine(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}

}  // namespace app

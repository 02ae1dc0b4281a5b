#pragma once
// A stand-in for the desktop's xdg-open, first on PATH while it lives: it writes down the
// arguments it was given and where its output went, complains on both outputs as a browser
// would, and ends.

#include "support/test_engine.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

class FakeDesktopOpener final {
public:
    FakeDesktopOpener();
    ~FakeDesktopOpener();
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    // "argument <text>" for each argument, then "output <file>" and "errors <file>"; empty
    // until an opener has run.
    std::vector<std::string> record() const;

private:
    TempDir folder_;
    std::string savedPath_;
};

// Waits until a child of this process has ended and leaves it unreaped; its id, 0 if none is left.
pid_t waitForEndedChild();
// Whether a child of this process has ended and not been reaped: a zombie.
bool hasEndedChild();

}  // namespace test

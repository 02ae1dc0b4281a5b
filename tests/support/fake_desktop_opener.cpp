/*
 * Writes a shell script named xdg-open into a temporary folder and puts that folder first on PATH,
 * so a lookup by name finds the script. The script builds its record under another name and moves
 * it into place, so a reader sees no record or a whole one. The destructor puts the saved PATH
 * back.
 */
#include "support/fake_desktop_opener.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace test {

namespace {

constexpr const char* OPENER_NAME = "xdg-open";
// Must stay the same as the file name spelled out in the script.
constexpr const char* RECORD_NAME = "record";

// The outputs are read before anything is written, while they are still the ones it was given.
constexpr const char* OPENER_SCRIPT = R"(#!/bin/sh
output=$(readlink /proc/$$/fd/1)
errors=$(readlink /proc/$$/fd/2)
record="$(dirname "$0")/record"
for argument in "$@"; do printf 'argument %s\n' "$argument"; done > "$record.part"
printf 'output %s\nerrors %s\n' "$output" "$errors" >> "$record.part"
mv "$record.part" "$record"
echo "Failed to open the page: no browser answered"
echo "Gtk-Message: Failed to load module" >&2
)";

}  // namespace

FakeDesktopOpener::FakeDesktopOpener() {
    const std::filesystem::path opener = folder_.path() / OPENER_NAME;
    std::ofstream(opener) << OPENER_SCRIPT;
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_.path().string() + ":" + savedPath_).c_str(), 1);
}

FakeDesktopOpener::~FakeDesktopOpener() { setenv("PATH", savedPath_.c_str(), 1); }

std::vector<std::string> FakeDesktopOpener::record() const {
    std::vector<std::string> lines;
    std::ifstream in(folder_.path() / RECORD_NAME);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

pid_t waitForEndedChild() {
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
        return 0;
    }
    return info.si_pid;
}

bool hasEndedChild() {
    siginfo_t info{};
    // With WNOHANG, waitid also succeeds when children exist but none has ended; only the zeroed
    // si_pid tells that apart.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

}  // namespace test

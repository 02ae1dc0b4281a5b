/*
 * Starts the desktop's opener as a child process for a link that outsideLink accepts, and logs the
 * outcome. Opening does not wait for the child to end; its process id is kept in a list, from
 * which a later reaping pass removes it.
 */
#include "frontend/sdl/xdg_link_opener.h"

#include "frontend/outside_link.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>

extern char** environ;

namespace frontend::sdl {

namespace {

constexpr const char* OPENER = "xdg-open";
constexpr const char* NOWHERE = "/dev/null";

struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions{};
};

}  // namespace

XdgLinkOpener::~XdgLinkOpener() { reapFinished(); }

void XdgLinkOpener::reapFinished() {
    // waitpid gives 0 while the child still runs. Its process id means it has just been collected
    // and -1 that it cannot be waited for, and both drop the entry.
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void XdgLinkOpener::open(std::string_view link) {
    reapFinished();
    std::optional<std::string> opened = outsideLink(link);
    if (!opened) {
        log_.write(refusedLinkLine(link));
        return;
    }
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, NOWHERE, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, NOWHERE, O_WRONLY, 0);
    // File actions run in the order they were added, so standard output already points at
    // /dev/null when it is copied to standard error.
    posix_spawn_file_actions_adddup2(&files.actions, STDOUT_FILENO, STDERR_FILENO);
    std::string opener(OPENER);
    std::array<char*, 3> arguments = {opener.data(), opened->data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, which is why strerror gets this value and not
    // errno.
    const int failed = posix_spawnp(&child, OPENER, &files.actions, nullptr, arguments.data(), environ);
    if (failed != 0) {
        log_.write(std::string("open link: cannot start ") + OPENER + " (" + std::strerror(failed) + ") for " + *opened);
        return;
    }
    children_.push_back(child);
    log_.write(std::string(engine::OPEN_LINK_LOG_PREFIX) + *opened);
}

}  // namespace frontend::sdl

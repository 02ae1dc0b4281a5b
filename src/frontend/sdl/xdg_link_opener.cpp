#include "frontend/sdl/xdg_link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

extern char** environ;

namespace frontend::sdl {

namespace {

constexpr std::string_view STORE_LINK_PREFIX = "market://details?id=";
constexpr std::string_view STORE_PAGE_PREFIX = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view WEB_LINK_PREFIX = "https://";
constexpr const char* OPENER = "xdg-open";
constexpr const char* NOWHERE = "/dev/null";

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// The link as a log line may show it: one line, control characters as '?'.
std::string printable(std::string_view link) {
    std::string shown(link);
    std::replace_if(shown.begin(), shown.end(), isControl, '?');
    return shown;
}

struct FileActions {
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t actions{};
};

}  // namespace

std::optional<std::string> desktopLink(std::string_view link) {
    if (std::any_of(link.begin(), link.end(), isControl)) {
        return std::nullopt;
    }
    if (link.starts_with(STORE_LINK_PREFIX) && link.size() > STORE_LINK_PREFIX.size()) {
        return std::string(STORE_PAGE_PREFIX) + std::string(link.substr(STORE_LINK_PREFIX.size()));
    }
    if (link.starts_with(WEB_LINK_PREFIX) && link.size() > WEB_LINK_PREFIX.size()) {
        return std::string(link);
    }
    return std::nullopt;
}

XdgLinkOpener::~XdgLinkOpener() { reapFinished(); }

void XdgLinkOpener::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void XdgLinkOpener::open(std::string_view link) {
    reapFinished();
    std::optional<std::string> opened = desktopLink(link);
    if (!opened) {
        log_.write("open link: refused \"" + printable(link) + "\": only " + std::string(STORE_LINK_PREFIX) +
                   " and " + std::string(WEB_LINK_PREFIX) + " links are opened");
        return;
    }
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, NOWHERE, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, NOWHERE, O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, STDOUT_FILENO, STDERR_FILENO);
    std::string opener(OPENER);
    std::array<char*, 3> arguments = {opener.data(), opened->data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, OPENER, &files.actions, nullptr, arguments.data(), environ);
    if (failed != 0) {
        log_.write(std::string("open link: cannot start ") + OPENER + " (" + std::strerror(failed) + ") for " + *opened);
        return;
    }
    children_.push_back(child);
    log_.write(std::string(engine::OPEN_LINK_LOG_PREFIX) + *opened);
}

}  // namespace frontend::sdl

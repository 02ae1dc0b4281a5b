#include "frontend/sdl/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace frontend::sdl {

namespace {

constexpr std::array<std::string_view, 2> OPENABLE_PREFIXES = {"market://", "https://"};
constexpr const char* OPENER = "xdg-open";

// The link as a log line may show it: one line, control characters as '?'.
std::string printable(std::string_view link) {
    std::string shown;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return shown;
}

}  // namespace

bool isOpenableLink(std::string_view link) {
    const bool knownKind = std::any_of(OPENABLE_PREFIXES.begin(), OPENABLE_PREFIXES.end(), [link](std::string_view prefix) {
        return link.starts_with(prefix) && link.size() > prefix.size();
    });
    const bool printableOnly = std::none_of(link.begin(), link.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    return knownKind && printableOnly;
}

XdgLinkOpener::~XdgLinkOpener() { reap(); }

void XdgLinkOpener::reap() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void XdgLinkOpener::open(std::string_view link) {
    reap();
    if (!isOpenableLink(link)) {
        log_.write("open link: refused \"" + printable(link) + "\": only market:// and https:// links are opened");
        return;
    }
    std::string opener(OPENER);
    std::string argument(link);
    std::array<char*, 3> arguments = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, OPENER, nullptr, nullptr, arguments.data(), environ);
    if (failed != 0) {
        log_.write(std::string("open link: cannot start ") + OPENER + " (" + std::strerror(failed) + ") for " +
                   printable(link));
        return;
    }
    children_.push_back(child);
    log_.write(std::string(engine::OPEN_LINK_LOG_PREFIX) + printable(link));
}

}  // namespace frontend::sdl

#pragma once
// Opens store and web links with the desktop's opener, xdg-open, started with an argument vector
// (never through a shell) and only for the two kinds of link the game shows.

#include "engine/link_opener.h"
#include "engine/log.h"

#include <sys/types.h>

#include <string_view>
#include <vector>

namespace frontend::sdl {

// Whether the game may hand the link to the system: a store link or a secure web link, all of it
// printable.
bool isOpenableLink(std::string_view link);

class XdgLinkOpener final : public engine::LinkOpener {
public:
    explicit XdgLinkOpener(engine::Log& log) : log_(log) {}
    ~XdgLinkOpener() override;
    XdgLinkOpener(const XdgLinkOpener&) = delete;
    XdgLinkOpener& operator=(const XdgLinkOpener&) = delete;

    void open(std::string_view link) override;

private:
    // Collects the openers that have finished, so none is left a zombie.
    void reap();

    engine::Log& log_;
    std::vector<pid_t> children_;
};

}  // namespace frontend::sdl

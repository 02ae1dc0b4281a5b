#pragma once
// Opens store and web links with the desktop's opener, xdg-open, started with an argument vector
// (never through a shell) and only for the links outsideLink lets out.

#include "engine/link_opener.h"
#include "engine/log.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend::sdl {

class XdgLinkOpener final : public engine::LinkOpener {
public:
    explicit XdgLinkOpener(engine::Log& log) : log_(log) {}
    ~XdgLinkOpener() override;
    XdgLinkOpener(const XdgLinkOpener&) = delete;
    XdgLinkOpener& operator=(const XdgLinkOpener&) = delete;

    // Starts the opener with its output going nowhere: a browser's complaints are not the game's.
    void open(std::string_view link) override;

    // Collects the openers that have finished, so none is left a zombie; the window calls it every
    // frame.
    void reapFinished();

private:
    engine::Log& log_;
    std::vector<pid_t> children_;
};

}  // namespace frontend::sdl

#pragma once
// Opens the game's store and web links in a new tab of the browser, cut off from the page (no
// opener), and only the links outsideLink lets out.

#include "engine/link_opener.h"
#include "engine/log.h"

namespace frontend::web {

class PageLinkOpener final : public engine::LinkOpener {
public:
    explicit PageLinkOpener(engine::Log& log) : log_(log) {}
    void open(std::string_view link) override;

private:
    engine::Log& log_;
};

}  // namespace frontend::web

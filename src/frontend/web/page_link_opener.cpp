/*
 * Hands the page the text that outsideLink returns, not the link as given, and logs it; when
 * nothing comes back, only a refusal is logged.
 */
#include "frontend/web/page_link_opener.h"

#include "frontend/outside_link.h"
#include "frontend/web/page_calls.h"

#include <string>

namespace frontend::web {

void PageLinkOpener::open(std::string_view link) {
    const std::optional<std::string> opened = outsideLink(link);
    if (!opened) {
        log_.write(refusedLinkLine(link));
        return;
    }
    stepfall_page_open_link(opened->c_str());
    log_.write(std::string(engine::OPEN_LINK_LOG_PREFIX) + *opened);
}

}  // namespace frontend::web

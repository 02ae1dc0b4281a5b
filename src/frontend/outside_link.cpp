/*
 * Decides whether a link may be opened outside the game by matching it against fixed prefixes, and
 * words the log line for a refused one. Both functions share the prefixes and the
 * control-character test.
 */
#include "frontend/outside_link.h"

#include <algorithm>

namespace frontend {

namespace {

constexpr std::string_view STORE_LINK_PREFIX = "market://details?id=";
constexpr std::string_view STORE_PAGE_PREFIX = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view WEB_LINK_PREFIX = "https://";

bool isControl(char c) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would count as below 0x20
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::optional<std::string> outsideLink(std::string_view link) {
    if (std::any_of(link.begin(), link.end(), isControl)) {
        return std::nullopt;
    }
    // A bare prefix with no id after it falls through and is refused.
    if (link.starts_with(STORE_LINK_PREFIX) && link.size() > STORE_LINK_PREFIX.size()) {
        return std::string(STORE_PAGE_PREFIX) + std::string(link.substr(STORE_LINK_PREFIX.size()));
    }
    if (link.starts_with(WEB_LINK_PREFIX) && link.size() > WEB_LINK_PREFIX.size()) {
        return std::string(link);
    }
    return std::nullopt;
}

std::string refusedLinkLine(std::string_view link) {
    std::string shown(link);
    std::replace_if(shown.begin(), shown.end(), isControl, '?');
    return "open link: refused \"" + shown + "\": only " + std::string(STORE_LINK_PREFIX) + " and " +
           std::string(WEB_LINK_PREFIX) + " links are opened";
}

}  // namespace frontend

#pragma once
// Which links of the game may leave it, and as what: a desktop or a browser has no store
// application, so a store link becomes the store's web page of the same application.

#include <optional>
#include <string>
#include <string_view>

namespace frontend {

// A store link as the store's web page of that application, a secure web link as it is; nothing
// for any other link, or one with a character that is not printable.
std::optional<std::string> outsideLink(std::string_view link);

// The log line for a link outsideLink refuses, the link shown on one line.
std::string refusedLinkLine(std::string_view link);

}  // namespace frontend

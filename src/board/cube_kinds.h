#pragma once
// The kind codes of the cell-code table: what stands in a cell and which template makes it. The
// game, the preview and the checker name kinds only through this file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace board::kind {

inline constexpr std::string_view EMPTY = "e";
inline constexpr std::string_view ORDINARY = "o";
inline constexpr std::string_view CHARACTER = "p";
inline constexpr std::string_view FINISH = "f";
inline constexpr std::string_view DOUBLE = "d";
inline constexpr std::string_view BRIDGE = "b";
inline constexpr std::string_view BRIDGE_CREATED = "bc";
inline constexpr std::string_view LOCK = "l";
inline constexpr std::string_view NEW_SECTION = "n";
inline constexpr std::string_view TRANSFER = "t";
inline constexpr std::string_view TRANSFER_DESTINATION = "td";
inline constexpr std::string_view REMOVER = "rm";
inline constexpr std::string_view TIMER = "tm";

// The cube kinds, each with a template of its own; the empty cell has none and the character
// stands on an ordinary cube.
inline constexpr std::array<std::string_view, 11> WITH_TEMPLATES = {
    ORDINARY, FINISH, DOUBLE, BRIDGE, BRIDGE_CREATED, LOCK, NEW_SECTION, TRANSFER, TRANSFER_DESTINATION, REMOVER, TIMER};

constexpr bool hasTemplate(std::string_view code) {
    return std::find(WITH_TEMPLATES.begin(), WITH_TEMPLATES.end(), code) != WITH_TEMPLATES.end();
}

// Every code of the table.
constexpr bool isKnown(std::string_view code) { return code == EMPTY || code == CHARACTER || hasTemplate(code); }

// A link acts only when it names a bridge or a new-section cube, which show what they hide, or a
// remover, which removes what is linked to it; a link to any other kind is never triggered.
constexpr bool linkOpens(std::string_view code) { return code == BRIDGE || code == NEW_SECTION; }
constexpr bool linkActs(std::string_view code) { return linkOpens(code) || code == REMOVER; }

// A double cube survives its first departure.
inline constexpr std::int32_t DOUBLE_HEALTH = 2;

}  // namespace board::kind

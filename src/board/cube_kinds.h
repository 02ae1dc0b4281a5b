#pragma once
// The kind codes of the cell-code table: what stands in a cell and which template makes it.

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

}  // namespace board::kind

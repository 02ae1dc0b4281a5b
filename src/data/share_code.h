#pragma once
// A level as a short text a player can pass on (a link's "#play=", a message): URL-safe, marked
// with the version of its format, and read back into exactly the record it came from.

#include "data/level_do.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace data {

// Every code begins with this and its format's version, then a dot: "S1.".
inline constexpr std::string_view SHARE_CODE_MARK = "S";
inline constexpr std::int32_t SHARE_CODE_VERSION = 1;
// The board the editor makes; a shared level is at most this many rows and cells of row 0.
inline constexpr std::int32_t SHARE_MAX_SIDE = 12;
// Far more than any board of SHARE_MAX_SIDE needs, so a pasted text is refused before it is read.
inline constexpr std::size_t SHARE_MAX_CODE_LENGTH = 4096;

// Why a text is not a level one can play, each said in the player's language by the game.
enum class ShareFault : std::uint8_t {
    NotACode,     // no "S<version>." at its start, or empty
    Newer,        // a version this game does not know
    TooLong,      // more than SHARE_MAX_CODE_LENGTH characters
    BadCharacter, // a character that no code holds
    Damaged,      // the check figure disagrees: a character lost, added or mistyped
    Beyond,       // a board or a field beyond what a code may carry
};

struct ShareCodeError {
    ShareFault fault = ShareFault::NotACode;
    // One line in English for the log and the checker: what is wrong, with the offending part.
    std::string message;
};

// The level's code, or why it has none: a board beyond SHARE_MAX_SIDE, or a row longer than row 0.
std::variant<std::string, ShareCodeError> encodeShareCode(const LevelDO& level);

// The level of a code, its width and height set from its rows, or the first fault. Untrusted text:
// every length, row and field is bounded before it is read; what the level means is for the level
// file's own rules to judge.
std::variant<LevelDO, ShareCodeError> decodeShareCode(std::string_view code);

}  // namespace data

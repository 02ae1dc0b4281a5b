#pragma once
// The cell-code grammar: the short text of one grid cell decoded into a CubeInfo.

#include "board/cube_info.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// The lengths of the grammar's forms: plain, numbered, linked or timed, timed with a link.
inline constexpr std::size_t PLAIN_LENGTH = 1;
inline constexpr std::size_t NUMBERED_LENGTH = 4;
inline constexpr std::size_t LINKED_LENGTH = 9;
inline constexpr std::size_t TIMED_LINKED_LENGTH = 14;
inline constexpr std::array<std::size_t, 4> CELL_CODE_LENGTHS = {PLAIN_LENGTH, NUMBERED_LENGTH, LINKED_LENGTH,
                                                                 TIMED_LINKED_LENGTH};
// Where a nine- or fourteen-character code carries the mark that says what its second half means.
inline constexpr std::size_t MARK_POSITION = 4;
inline constexpr char LINK_MARK = '-';
inline constexpr char TIMER_MARK = '*';

constexpr bool hasCellCodeLength(std::string_view code) {
    return std::find(CELL_CODE_LENGTHS.begin(), CELL_CODE_LENGTHS.end(), code.size()) != CELL_CODE_LENGTHS.end();
}

// The kind field as the grammar reads it ("t_07" -> "t", "bc01-b_02" -> "bc"), without reading the
// numbers; "" for a code of none of the grammar's lengths.
std::string cellKind(std::string_view code);

// A nine-character code whose mark is neither the link's nor the countdown's: the link it names is
// read but never acts.
constexpr bool hasInactiveLink(std::string_view code) {
    return code.size() == LINKED_LENGTH && code[MARK_POSITION] != LINK_MARK && code[MARK_POSITION] != TIMER_MARK;
}

// Decodes one cell code (forms of 1, 4, 9 and 14 characters; any other length gives a record with
// only cubeRealCode). A number or seconds field that is not two decimal digits throws
// engine::ContentFault with the code and the reason (no resource or position: the caller knows them).
CubeInfo decodeCellCode(std::string_view code);

// A cube that waits hidden when the level is built: its link is active and names anything but a
// remover, whose linked cubes stand until it removes them. (A character with an active link is
// hidden whatever it names.)
bool hiddenAtBuild(const CubeInfo& info);

// Why the board refuses a code that the grammar reads, or nothing: a code of fourteen characters is
// the countdown with a link, and with any other mark than "*" at position 4 neither would act, so
// the cube would stand as a plain one where the level meant a timer.
std::optional<std::string> unbuildableForm(std::string_view code);

}  // namespace board

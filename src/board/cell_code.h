#pragma once
// The cell-code grammar: the short text of one grid cell decoded into a CubeInfo.

#include "board/cube_info.h"

#include <optional>
#include <string>
#include <string_view>

namespace board {

// Decodes one cell code (forms of 1, 4, 9 and 14 characters; any other length gives a record with
// only cubeRealCode). A number or seconds field that is not two decimal digits throws
// engine::ContentFault with the code and the reason (no resource or position: the caller knows them).
CubeInfo decodeCellCode(std::string_view code);

// Why the board refuses a code that the grammar reads, or nothing: a code of fourteen characters is
// the countdown with a link, and with any other mark than "*" at position 4 neither would act, so
// the cube would stand as a plain one where the level meant a timer.
std::optional<std::string> unbuildableForm(std::string_view code);

}  // namespace board

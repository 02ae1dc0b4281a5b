#pragma once
// The cell-code grammar: the short text of one grid cell decoded into a CubeInfo.

#include "board/cube_info.h"

#include <string_view>

namespace board {

// Decodes one cell code (forms of 1, 4, 9 and 14 characters; any other length gives a record with
// only cubeRealCode). A number or seconds field that is not two decimal digits throws
// engine::ContentFault with the code and the reason (no resource or position: the caller knows them).
CubeInfo decodeCellCode(std::string_view code);

}  // namespace board

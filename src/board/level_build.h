#pragma once
// The steps the game's board and the preview share when they turn a level file into objects:
// the grid's size, each cell handed to a builder in board order, faults named by their cell.

#include "board/cube_grid.h"
#include "data/level_do.h"
#include "engine/math.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Log;
class SceneObject;
}  // namespace engine

namespace board {

// Width from row 0's cells and height from the number of rows; the file's own values do not count.
void fitGridSize(data::LevelDO& level);

// Calls `createCell(code, position)` for every cell, row by row from row 0 and within a row from
// column 0, with the cell's place on the platform. A code of a form the board refuses, or a
// ContentFault thrown by the builder, comes out as a ContentFault with `resource`, the row and the
// column filled in.
void forEachCell(const data::LevelDO& level, const std::string& resource,
                 const std::function<void(const std::string& code, engine::Vec3 position)>& createCell);

// Stops building a cell: throws a ContentFault naming the code and the reason.
[[noreturn]] void cellFault(const std::string& code, std::string reason);

// Makes `object` a child of the platform at a local position and turn.
void place(engine::SceneObject& object, engine::SceneObject& platform, engine::Vec3 position, float rotationY);

// Destroys every object on the platform at the frame's end, hiding them at once: what is left of
// an old board must not act on, or show beside, a new one built in the same frame.
void destroyBoardObjects(engine::SceneObject* platform);

// Writes the board to the log: a rule of 41 asterisks, one line per row with each cell's kind and a
// blank ("n " for an empty cell), and the rule again.
void writeBoardDump(const std::optional<CubeGrid>& grid, engine::Log& log);

}  // namespace board

/*
 * Walks a level's cell codes to drive a builder, and sizes, places, clears and logs what stands on
 * the board. Faults take one path: cellFault throws with the code and reason alone, and
 * forEachCell catches that, or a ContentFault from the builder, and adds the place. The functions
 * share no changing state; the caller holds the grid and the platform.
 */
#include "board/level_build.h"

#include "board/cell_code.h"
#include "board/cube.h"
#include "board/grid_place.h"
#include "engine/content_error.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

#include <string_view>

namespace board {

namespace {
const std::string DUMP_RULE(41, '*');
constexpr std::string_view EMPTY_CELL_MARK = "n ";
}  // namespace

void fitGridSize(data::LevelDO& level) {
    level.height = static_cast<std::int32_t>(level.level.size());
    // Calling front() on an empty level would be undefined, so no rows means width 0.
    level.width = level.level.empty() ? 0 : static_cast<std::int32_t>(level.level.front().row.size());
}

void forEachCell(const data::LevelDO& level, const std::string& resource,
                 const std::function<void(const std::string& code, engine::Vec3 position)>& createCell) {
    for (std::size_t n = 0; n < level.level.size(); ++n) {
        const std::vector<std::string>& cells = level.level[n].row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const auto row = static_cast<std::int32_t>(n);
            const auto column = static_cast<std::int32_t>(i);
            // The refusal is thrown inside the try so that it gains its row and column too. The
            // first fault ends the walk, and cells already built are not undone here.
            try {
                if (const auto fault = unbuildableForm(cells[i])) {
                    cellFault(cells[i], *fault);
                }
                createCell(cells[i], cubePlace(row, column));
            } catch (const engine::ContentFault& fault) {
                engine::ContentError error = fault.error();
                error.resource = resource;
                error.row = row;
                error.column = column;
                throw engine::ContentFault(std::move(error));
            }
        }
    }
}

void cellFault(const std::string& code, std::string reason) {
    throw engine::ContentFault(engine::ContentError{{}, {}, {}, code, std::move(reason)});
}

void place(engine::SceneObject& object, engine::SceneObject& platform, engine::Vec3 position, float rotationY) {
    object.setParent(&platform);
    object.localPosition = position;
    object.localRotationY = rotationY;
}

void destroyBoardObjects(engine::SceneObject* platform) {
    if (platform == nullptr) {
        return;
    }
    // Rising indexes work because destroyed children stay in the list until the frame's end;
    // removal at once would shift the next child into slot i and skip it.
    for (std::size_t i = 0; i < platform->childCount(); ++i) {
        engine::SceneObject& child = platform->child(i);
        child.setActive(false);
        child.scene().destroy(child);
    }
}

void writeBoardDump(const std::optional<CubeGrid>& grid, engine::Log& log) {
    log.write(DUMP_RULE);
    if (grid) {
        for (std::int32_t row = 0; row < grid->rows(); ++row) {
            std::string line;
            for (std::int32_t column = 0; column < grid->columns(); ++column) {
                const Cube* cube = grid->at(row, column).get();
                // A row of "o", a gap and "f" gives "o n f "; a cube whose object is gone prints
                // as a gap.
                line += cube != nullptr ? cube->cubeInfo.kind() + " " : std::string(EMPTY_CELL_MARK);
            }
            log.write(line);
        }
    }
    log.write(DUMP_RULE);
}

}  // namespace board

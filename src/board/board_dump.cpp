// The board as text for the log: one line per row, each cell's kind or "n" for an empty cell.
#include "board/cube.h"
#include "engine/engine.h"
#include "game/game_script.h"

#include <string>
#include <string_view>

namespace game {

namespace {
const std::string DUMP_RULE(41, '*');
constexpr std::string_view EMPTY_CELL_MARK = "n ";
}  // namespace

void GameScript::printCurrentLevel() {
    engine::Log& log = engine().log();
    log.write(DUMP_RULE);
    if (platformCubes) {
        for (std::int32_t row = 0; row < platformCubes->rows(); ++row) {
            std::string line;
            for (std::int32_t column = 0; column < platformCubes->columns(); ++column) {
                const auto* cube = platformCubes->at(row, column).get();
                line += cube != nullptr ? cube->cubeInfo.kind() + " " : std::string(EMPTY_CELL_MARK);
            }
            log.write(line);
        }
    }
    log.write(DUMP_RULE);
}

}  // namespace game

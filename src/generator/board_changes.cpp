/*
 * Copies the board, draws one cell and rewrites its code by the kind found there.
 */
#include "generator/board_changes.h"

#include "board/cube_kinds.h"

namespace generator {

namespace {

namespace kind = board::kind;

bool cubeBeside(const Rows& rows, std::size_t row, std::size_t column) {
    // At row or column 0 the caller's subtraction wraps to the largest std::size_t, which these
    // bounds refuse.
    const auto cube = [&](std::size_t r, std::size_t c) { return r < rows.size() && c < rows[r].size() && rows[r][c] != kind::EMPTY; };
    return cube(row - 1, column) || cube(row + 1, column) || cube(row, column - 1) || cube(row, column + 1);
}

}  // namespace

Rows changedBoard(const Rows& rows, SeededRandom& random) {
    Rows changed = rows;
    const std::size_t row = random.index(rows.size());
    const std::size_t column = random.index(rows[row].size());
    std::string& code = changed[row][column];
    const std::uint64_t choice = random.below(100);
    // Draws 0 to 34 remove an ordinary cube; 35 to 99 reach the third branch and double it.
    if (code == kind::ORDINARY && choice < 35) {
        code = kind::EMPTY;
    } else if (code == kind::EMPTY && cubeBeside(rows, row, column)) {
        code = kind::ORDINARY;
    } else if (code == kind::ORDINARY) {
        code = kind::DOUBLE;
    } else if (code == kind::DOUBLE) {
        code = kind::ORDINARY;
    }
    return changed;
}

}  // namespace generator

#pragma once
// The board grid: one cube per cell [row, column], empty where no cube stands.

#include "engine/handle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace board {

class Cube;

struct GridIndex {
    std::int32_t row = 0;
    std::int32_t column = 0;
    friend bool operator==(const GridIndex&, const GridIndex&) = default;
};

class CubeGrid {
public:
    CubeGrid(std::int32_t rows, std::int32_t columns)
        : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) {}

    std::int32_t rows() const { return rows_; }
    std::int32_t columns() const { return columns_; }
    bool contains(std::int32_t row, std::int32_t column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    // The cell's cube handle; reads empty where no cube stands or its object is gone.
    engine::Handle<Cube>& at(std::int32_t row, std::int32_t column) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    }
    const engine::Handle<Cube>& at(std::int32_t row, std::int32_t column) const {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    }
    void clear(std::int32_t row, std::int32_t column) { at(row, column) = {}; }

    // The first cell in board order whose standing cube answers `match(cube)`, or nothing. Board
    // order is row by row from row 0 and within a row from column 0: every scan of the board keeps
    // it, so where a scan takes one match, the first in it wins.
    template <class Match>
    std::optional<GridIndex> findCube(Match&& match) const {
        for (std::int32_t row = 0; row < rows_; ++row) {
            for (std::int32_t column = 0; column < columns_; ++column) {
                if (auto* cube = at(row, column).get(); cube != nullptr && match(*cube)) {
                    return GridIndex{row, column};
                }
            }
        }
        return std::nullopt;
    }
    // Calls `visit(cube)` for every cube standing on the board, in board order.
    template <class Visit>
    void forEachCube(Visit&& visit) const {
        findCube([&](Cube& cube) {
            visit(cube);
            return false;
        });
    }

private:
    std::int32_t rows_;
    std::int32_t columns_;
    std::vector<engine::Handle<Cube>> cells_;
};

}  // namespace board

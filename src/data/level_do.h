#pragma once
// The records of a level file: its grid rows, the platform's position and the level's settings.

#include <cstdint>
#include <string>
#include <vector>

namespace data {

// One grid row: the cell codes, column 0 first.
struct LevelRowDO {
    std::vector<std::string> row;

    const std::vector<std::string>& Row() const { return row; }
    void Row(std::vector<std::string> value) { row = std::move(value); }

    friend bool operator==(const LevelRowDO&, const LevelRowDO&) = default;
};

// A position in the platform's parent space.
struct PlatformPosition {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const PlatformPosition&, const PlatformPosition&) = default;
};

struct LevelDO {
    std::int32_t levelNumber = 0;
    std::vector<LevelRowDO> level;
    // Replaced at every load by the number of cells of row 0 and the number of rows.
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Degrees every character is turned about the vertical axis when the level is built.
    float rotationY = 0.0f;
    PlatformPosition position;
    std::int32_t dieCount = 0;
    std::int32_t finishCount = 0;

    friend bool operator==(const LevelDO&, const LevelDO&) = default;
};

}  // namespace data

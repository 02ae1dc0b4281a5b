/*
 * Turns a generated grid of cell codes into a level record, then into JSON text. The text is put
 * together by hand, so field order and line breaks stay fixed.
 */
#include "generator/level_text.h"

#include "engine/json.h"

namespace generator {

data::LevelDO levelOf(const Rows& rows, int levelNumber) {
    data::LevelDO level;
    level.levelNumber = levelNumber;
    for (const std::vector<std::string>& row : rows) {
        level.level.push_back(data::LevelRowDO{row});
    }
    level.height = static_cast<std::int32_t>(rows.size());
    // The first row alone gives the width, so the rows must be equally long. Without rows it is 0,
    // as front() needs an element.
    level.width = rows.empty() ? 0 : static_cast<std::int32_t>(rows.front().size());
    return level;
}

std::string levelText(const data::LevelDO& level) {
    std::string text = "{\n  \"levelNumber\": " + std::to_string(level.levelNumber) + ",\n  \"level\": [\n";
    for (std::size_t r = 0; r < level.level.size(); ++r) {
        text += "    {\"row\": [";
        const std::vector<std::string>& row = level.level[r].row;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Each code goes through Json for its quotes and escapes.
            text += (c == 0 ? "" : ", ") + engine::Json(row[c]).dump();
        }
        text += r + 1 < level.level.size() ? "]},\n" : "]}\n";
    }
    text += "  ],\n  \"width\": " + std::to_string(level.width) + ",\n  \"height\": " + std::to_string(level.height) +
            ",\n  \"rotationY\": 0.0,\n  \"position\": {\"x\": 0, \"y\": 0, \"z\": 0},\n  \"dieCount\": 0,\n"
            "  \"finishCount\": 0\n}\n";
    return text;
}

}  // namespace generator

/*
 * Builds the text piece by piece rather than dumping one JSON object, which fixes the key order
 * and puts each grid row on its own line. Width and height are written as the record holds them,
 * not recounted from the grid.
 */
#include "data/level_file_text.h"

#include "engine/json.h"

namespace data {

namespace {

// Floats as the JSON writer gives them: the shortest text that reads back as the same value.
std::string number(float value) { return engine::Json(value).dump(); }

// Each code goes through the JSON writer for its quotes and escapes. An empty row gives {"row":
// []}.
std::string rowText(const LevelRowDO& row) {
    std::string text = "{\"row\": [";
    for (std::size_t i = 0; i < row.row.size(); ++i) {
        text += (i == 0 ? "" : ", ") + engine::Json(row.row[i]).dump();
    }
    return text + "]}";
}

}  // namespace

std::string levelFileText(const LevelDO& level) {
    std::string text = "{\n  \"levelNumber\": " + std::to_string(level.levelNumber) + ",\n  \"level\": [\n";
    for (std::size_t n = 0; n < level.level.size(); ++n) {
        // JSON allows no comma after the last element, so the last row gets a bare line break.
        text += "    " + rowText(level.level[n]) + (n + 1 < level.level.size() ? ",\n" : "\n");
    }
    text += "  ],\n  \"width\": " + std::to_string(level.width) + ",\n  \"height\": " + std::to_string(level.height) +
            ",\n  \"rotationY\": " + number(level.rotationY) + ",\n  \"position\": {\"x\": " + number(level.position.x) +
            ", \"y\": " + number(level.position.y) + ", \"z\": " + number(level.position.z) +
            "},\n  \"dieCount\": " + std::to_string(level.dieCount) + ",\n  \"finishCount\": " +
            std::to_string(level.finishCount) + "\n}\n";
    return text;
}

}  // namespace data

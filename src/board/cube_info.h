#pragma once
// The decoded cell code of one cube, and the record kept for a broken transfer destination.

#include <cstdint>
#include <optional>
#include <string>

namespace board {

struct CubeInfo {
    // The cell code exactly as written in the level file.
    std::string cubeRealCode;
    // The kind ("o", "f", "td", ...); absent when the code has none of the grammar's lengths.
    std::optional<std::string> cubeCode;
    std::int32_t cubeNumber = 0;
    bool cubeConnected = false;
    std::string cubeConnectedCode;
    std::int32_t cubeConnectedNumber = 0;
    // Hits left before the cube breaks.
    std::int32_t health = 1;
    bool isTimer = false;
    float totalTime = 0.0f;
    float timeRemain = 0.0f;

    // The kind, or "" when there is none.
    const std::string& kind() const;
};

// A transfer destination that has broken: where it stood and its number.
struct DeletedCube {
    std::int32_t i = 0;
    std::int32_t j = 0;
    std::int32_t cubeNumber = 0;
    std::string cubeCode;
};

}  // namespace board

#include "frontend/gl/star_sprites.h"

#include <cmath>
#include <cstdint>

namespace frontend::gl {

namespace {

constexpr float CELL = 28.0f;
// The share of cells that hold a star.
constexpr float EMPTY_SHARE = 0.72f;
// How far past its radius a star's smoothed edge reaches (see the starry program).
constexpr float EDGE_OUTSIDE = 0.9f;

float mixed(float from, float to, float share) { return from * (1.0f - share) + to * share; }

float fraction(float value) { return value - std::floor(value); }

// Four numbers in [0, 1) for a cell from one integer hash, exactly as the interface's shaders
// had them, so that the sky keeps its stars where they were.
struct CellRandoms {
    float x;
    float y;
    float z;
    float w;
};

CellRandoms cellRandoms(int column, int row) {
    const auto qx = static_cast<std::uint32_t>(column + 65536);
    const auto qy = static_cast<std::uint32_t>(row + 65536);
    std::uint32_t h = (qx * 1597334677u) ^ (qy * 3812015801u);
    h = (h ^ (h >> 15u)) * 2246822519u;
    h ^= h >> 13u;
    const auto part = [h](unsigned shift) { return static_cast<float>((h >> shift) & 255u) / 256.0f; };
    return {part(0), part(8), part(16), part(24)};
}

}  // namespace

std::vector<StarSprite> starsBetween(glm::vec2 low, glm::vec2 high) {
    std::vector<StarSprite> stars;
    if (!(high.x > low.x) || !(high.y > low.y)) {
        return stars;
    }
    const int firstColumn = static_cast<int>(std::floor(low.x / CELL));
    const int lastColumn = static_cast<int>(std::floor(high.x / CELL));
    const int firstRow = static_cast<int>(std::floor(low.y / CELL));
    const int lastRow = static_cast<int>(std::floor(high.y / CELL));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const CellRandoms r = cellRandoms(column, row);
            if (r.x < EMPTY_SHARE) {
                continue;
            }
            StarSprite star;
            star.centre = glm::vec2((static_cast<float>(column) + 0.2f + 0.6f * fraction(r.y * 7.31f)) * CELL,
                                    (static_cast<float>(row) + 0.2f + 0.6f * fraction(r.z * 7.31f)) * CELL);
            star.radius = mixed(0.5f, 1.7f, r.w);
            star.shine = mixed(0.35f, 0.9f, fraction(r.w * 5.17f));
            stars.push_back(star);
        }
    }
    return stars;
}

float starReach(float radius) { return radius + EDGE_OUTSIDE; }

}  // namespace frontend::gl

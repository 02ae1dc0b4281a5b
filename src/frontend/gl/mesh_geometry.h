#pragma once
// The shapes the renderer draws, built in code: unit-sized, centred on the origin.

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace frontend::gl {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Triangles, counter-clockwise seen from outside.
    std::vector<std::uint16_t> indices;
};

// A 1x1x1 block whose edges are rounded by `radius` (0 < radius < 0.5) in `segments` steps.
MeshData bevelCubeMesh(float radius, int segments);
// A 1x1x1 block with sharp edges.
MeshData cubeMesh();
// A ball 1 across.
MeshData sphereMesh(int rings, int segments);
// Standing upright: 1 across, from y = -0.5 to 0.5, with both caps.
MeshData cylinderMesh(int segments);
// Its base 1 across at y = -0.5, its tip at y = 0.5.
MeshData coneMesh(int segments);
// A 1x1 square in the x-y plane facing -z.
MeshData quadMesh();

// The same triangles over one vertex for each distinct position and normal: the faces of the
// bevelled cube meet in shared edges and corners, and a rasteriser shades each vertex of a draw
// once however many triangles use it.
MeshData welded(const MeshData& mesh);

// The mesh a renderer names (see engine/mesh_renderer.h), welded, or nothing for a name it does not
// know.
std::optional<MeshData> meshNamed(std::string_view name);

}  // namespace frontend::gl

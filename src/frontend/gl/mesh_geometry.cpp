/*
 * Builds each shape as indexed triangles with a normal at each vertex. The builders append points
 * to a MeshData, note the index where a part began and join its points by offsets from there.
 * meshNamed picks a builder by name, with a fixed fineness, and welds the result; a builder called
 * directly returns its mesh unwelded.
 */
#include "frontend/gl/mesh_geometry.h"

#include "engine/mesh_renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace frontend::gl {

namespace {

// How finely the named meshes are built: smooth at the board's size, cheap for a few hundred cubes.
constexpr float BEVEL_RADIUS = 0.08f;
constexpr int BEVEL_SEGMENTS = 1;
// Before welding these give a ball of 11 x 17 = 187 vertices and 320 triangles.
constexpr int SPHERE_RINGS = 10;
constexpr int ROUND_SEGMENTS = 16;

// The index the next vertex will get, so it must be read before a part's vertices are added.
// Indices have 16 bits: a mesh must stay within 65536 vertices, or they wrap round.
std::uint16_t nextIndex(const MeshData& mesh) { return static_cast<std::uint16_t>(mesh.vertices.size()); }

// The corners must go round counter-clockwise as seen from outside; the two triangles share the
// diagonal from a to c.
void addQuad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

struct Face {
    glm::vec3 normal;
    // normal = cross(u, v), so stepping along u then v winds counter-clockwise from outside.
    glm::vec3 u;
    glm::vec3 v;
};

// Opposite faces swap u and v to keep the cross product pointing outwards: y x z gives +x, z x y
// gives -x.
constexpr std::array<Face, 6> CUBE_FACES = {{
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
    {{0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
    {{0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
}};

// A ring of `segments` points of radius 0.5 at height y, with outward normals tilted by `rise`.
void addRing(MeshData& mesh, float y, int segments, float radius, float rise) {
    // The last point repeats the first, so joinRings can pair i with i + 1 without wrapping round.
    // Normals come from the angle, not the position, so they still point outwards at radius 0,
    // which the cone's tip relies on.
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
        mesh.vertices.push_back({out * radius + glm::vec3(0.0f, y, 0.0f), glm::normalize(out + glm::vec3(0.0f, rise, 0.0f))});
    }
}

// A flat disc of radius 0.5 at height y, facing up or down.
void addCap(MeshData& mesh, float y, int segments, bool facingUp) {
    const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    const std::uint16_t centre = nextIndex(mesh);
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal});
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({{0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint16_t>(centre + 1 + i);
        const auto b = static_cast<std::uint16_t>(a + 1);
        // Angles run from +x towards +z, which is clockwise seen from above, so a cap facing up
        // takes b before a.
        if (facingUp) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

// Joins two rings of segments + 1 points, the lower starting at `lower`.
void joinRings(MeshData& mesh, std::uint16_t lower, std::uint16_t upper, int segments) {
    // The ring at `lower` must lie below the other and have the same angles; swapped, the faces
    // would turn inwards.
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint16_t>(lower + i);
        const auto b = static_cast<std::uint16_t>(upper + i);
        addQuad(mesh, a, b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(a + 1));
    }
}

}  // namespace

MeshData bevelCubeMesh(float radius, int segments) {
    // Grid lines across each face: the flat middle, then steps over the rounded edge at even angles.
    std::vector<float> lines;
    for (int k = 0; k <= segments; ++k) {
        // Runs from 45 degrees at the face's edge, where the neighbouring face arrives at the same
        // angle, to 0 where the flat middle begins. A point radius * tan(angle) past the inner box
        // gets a normal tilted by that angle, which keeps the steps even. With radius 0.08 and 1
        // segment the lines come to about -0.5, -0.42, 0.42 and 0.5. Needs at least 1 segment, as
        // it divides by the count.
        const float angle = glm::quarter_pi<float>() * (1.0f - static_cast<float>(k) / static_cast<float>(segments));
        lines.push_back(-0.5f + radius - radius * std::tan(angle));
    }
    // Mirrored in reverse, so the lines keep rising.
    for (int k = segments; k >= 0; --k) {
        lines.push_back(-lines[static_cast<std::size_t>(k)]);
    }
    const int count = static_cast<int>(lines.size());
    const glm::vec3 innerHalf(0.5f - radius);
    MeshData mesh;
    for (const Face& face : CUBE_FACES) {
        const std::uint16_t first = nextIndex(mesh);
        for (int j = 0; j < count; ++j) {
            for (int i = 0; i < count; ++i) {
                const glm::vec3 onBox = face.normal * 0.5f + face.u * lines[static_cast<std::size_t>(i)] +
                                        face.v * lines[static_cast<std::size_t>(j)];
                // The point on the rounded box: the nearest point of the inner box, pushed out by radius.
                const glm::vec3 inner = glm::clamp(onBox, -innerHalf, innerHalf);
                // onBox lies `radius` beyond the inner box along the face's normal, so a radius
                // above 0 means the vector normalized here is never zero.
                const glm::vec3 out = glm::normalize(onBox - inner);
                mesh.vertices.push_back({inner + out * radius, out});
            }
        }
        for (int j = 0; j + 1 < count; ++j) {
            for (int i = 0; i + 1 < count; ++i) {
                // Points are stored row by row: b is one step from a along u, and d and c are one
                // step along v from a and b.
                const auto a = static_cast<std::uint16_t>(first + j * count + i);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(b + count);
                const auto d = static_cast<std::uint16_t>(a + count);
                addQuad(mesh, a, b, c, d);
            }
        }
    }
    return mesh;
}

MeshData cubeMesh() {
    MeshData mesh;
    for (const Face& face : CUBE_FACES) {
        const std::uint16_t first = nextIndex(mesh);
        // Each face gets four corners of its own, 24 in all, because three faces with different
        // normals meet at a sharp corner.
        for (const auto& [du, dv] : std::array<std::pair<float, float>, 4>{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}) {
            mesh.vertices.push_back({face.normal * 0.5f + face.u * du + face.v * dv, face.normal});
        }
        addQuad(mesh, first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                static_cast<std::uint16_t>(first + 3));
    }
    return mesh;
}

MeshData sphereMesh(int rings, int segments) {
    MeshData mesh;
    // Rings climb from the bottom pole, so each is the lower one for the next, as joinRings needs.
    // At the poles a ring's points meet, and one triangle of each quad there shrinks to
    // practically nothing.
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        for (int i = 0; i <= segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 out(std::sin(polar) * std::cos(angle), -std::cos(polar), std::sin(polar) * std::sin(angle));
            mesh.vertices.push_back({out * 0.5f, out});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        joinRings(mesh, static_cast<std::uint16_t>(ring * (segments + 1)),
                  static_cast<std::uint16_t>((ring + 1) * (segments + 1)), segments);
    }
    return mesh;
}

MeshData cylinderMesh(int segments) {
    MeshData mesh;
    const std::uint16_t lower = nextIndex(mesh);
    addRing(mesh, -0.5f, segments, 0.5f, 0.0f);
    const std::uint16_t upper = nextIndex(mesh);
    addRing(mesh, 0.5f, segments, 0.5f, 0.0f);
    joinRings(mesh, lower, upper, segments);
    addCap(mesh, 0.5f, segments, true);
    addCap(mesh, -0.5f, segments, false);
    return mesh;
}

MeshData coneMesh(int segments) {
    MeshData mesh;
    // The side leans in by its height over its radius: normals rise by radius / height.
    constexpr float rise = 0.5f;
    const std::uint16_t base = nextIndex(mesh);
    addRing(mesh, -0.5f, segments, 0.5f, rise);
    const std::uint16_t tip = nextIndex(mesh);
    // A whole ring of radius 0, not a single vertex, lets the tip carry a normal for each
    // direction round the side.
    addRing(mesh, 0.5f, segments, 0.0f, rise);
    joinRings(mesh, base, tip, segments);
    addCap(mesh, -0.5f, segments, false);
    return mesh;
}

MeshData quadMesh() {
    MeshData mesh;
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);
    mesh.vertices = {{{-0.5f, -0.5f, 0.0f}, normal}, {{-0.5f, 0.5f, 0.0f}, normal}, {{0.5f, 0.5f, 0.0f}, normal},
                     {{0.5f, -0.5f, 0.0f}, normal}};
    // Seen from -z, +x runs to the left, so going up first and then along +x is counter-clockwise.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

MeshData welded(const MeshData& mesh) {
    MeshData result;
    // Floats are compared exactly, so points that differ only by rounding stay apart; 0 and -0
    // count as equal.
    std::map<std::array<float, 6>, std::uint16_t> seen;
    std::vector<std::uint16_t> renumbered;
    renumbered.reserve(mesh.vertices.size());
    for (const MeshVertex& vertex : mesh.vertices) {
        const std::array<float, 6> key = {vertex.position.x, vertex.position.y, vertex.position.z,
                                          vertex.normal.x,   vertex.normal.y,   vertex.normal.z};
        // emplace leaves a key already there alone, so `found` holds the first index either way:
        // vertices A, B, A are renumbered 0, 1, 0.
        const auto [found, added] = seen.emplace(key, nextIndex(result));
        if (added) {
            result.vertices.push_back(vertex);
        }
        renumbered.push_back(found->second);
    }
    result.indices.reserve(mesh.indices.size());
    for (const std::uint16_t index : mesh.indices) {
        result.indices.push_back(renumbered[index]);
    }
    return result;
}

namespace {

// A name without a branch here gives nothing, and MeshLibrary then draws a cube in its place.
std::optional<MeshData> builtMesh(std::string_view name) {
    if (name == engine::MESH_BEVEL_CUBE) {
        return bevelCubeMesh(BEVEL_RADIUS, BEVEL_SEGMENTS);
    }
    if (name == engine::MESH_CUBE) {
        return cubeMesh();
    }
    if (name == engine::MESH_SPHERE) {
        return sphereMesh(SPHERE_RINGS, ROUND_SEGMENTS);
    }
    if (name == engine::MESH_CYLINDER) {
        return cylinderMesh(ROUND_SEGMENTS);
    }
    if (name == engine::MESH_CONE) {
        return coneMesh(ROUND_SEGMENTS);
    }
    if (name == engine::MESH_QUAD) {
        return quadMesh();
    }
    return std::nullopt;
}

}  // namespace

std::optional<MeshData> meshNamed(std::string_view name) {
    std::optional<MeshData> built = builtMesh(name);
    if (!built) {
        return std::nullopt;
    }
    return welded(*built);
}

}  // namespace frontend::gl

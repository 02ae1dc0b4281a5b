/*
 * Checks the shapes that the renderer builds in code. The named meshes all go through the same two
 * tests, one for size, normals and indices and one for the winding of the triangles. The bevelled
 * cube, the welding of shared vertices and the quad then have tests of their own.
 */
#include "frontend/gl/mesh_geometry.h"

#include "engine/mesh_renderer.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace {

using frontend::gl::MeshData;

class NamedMeshTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(NamedMeshTest, FitsTheUnitBoxWithUnitNormalsAndValidTriangles) {
    const std::optional<MeshData> mesh = frontend::gl::meshNamed(GetParam());
    // An unknown name gives an empty optional, so the test has to stop here before reading the
    // mesh.
    ASSERT_TRUE(mesh);
    ASSERT_FALSE(mesh->indices.empty());
    EXPECT_EQ(mesh->indices.size() % 3, 0u);
    // The starting values lie outside the unit box on the wrong side, so the first vertex replaces
    // them.
    glm::vec3 low(1.0f);
    glm::vec3 high(-1.0f);
    for (const auto& vertex : mesh->vertices) {
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(low[axis], -0.5f - 1e-5f);
        EXPECT_LE(high[axis], 0.5f + 1e-5f);
    }
    // An index past the last vertex would make the triangle read outside the vertex list.
    for (const std::uint16_t index : mesh->indices) {
        ASSERT_LT(index, mesh->vertices.size());
    }
}

// Closed shapes around the origin: each triangle turns its front away from the centre, so the
// game may one day cull back faces.
TEST_P(NamedMeshTest, TrianglesFaceOutward) {
    const std::optional<MeshData> mesh = frontend::gl::meshNamed(GetParam());
    ASSERT_TRUE(mesh);
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const glm::vec3 a = mesh->vertices[mesh->indices[i]].position;
        const glm::vec3 b = mesh->vertices[mesh->indices[i + 1]].position;
        const glm::vec3 c = mesh->vertices[mesh->indices[i + 2]].position;
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area.
        const glm::vec3 facing = glm::cross(b - a, c - a);
        // A triangle with no area has no front to compare.
        if (glm::length(facing) < 1e-7f) {
            continue;
        }
        // The summed normals stand for outward. Measuring from the centre would not work for the
        // quad, which lies in a plane through the origin.
        const glm::vec3 smooth = mesh->vertices[mesh->indices[i]].normal + mesh->vertices[mesh->indices[i + 1]].normal +
                                 mesh->vertices[mesh->indices[i + 2]].normal;
        EXPECT_GT(glm::dot(facing, smooth), 0.0f) << "triangle " << i / 3;
    }
}

// The mesh name doubles as the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Meshes, NamedMeshTest,
                         ::testing::Values(engine::MESH_BEVEL_CUBE, engine::MESH_CUBE, engine::MESH_SPHERE,
                                           engine::MESH_CYLINDER, engine::MESH_CONE, engine::MESH_QUAD),
                         [](const auto& row) { return std::string(row.param); });

TEST(MeshGeometryTest, TheBevelledCubeIsFullSizeWithRoundedEdges) {
    const MeshData mesh = frontend::gl::bevelCubeMesh(0.1f, 3);
    glm::vec3 low(1.0f);
    glm::vec3 high(-1.0f);
    bool sharpCorner = false;
    for (const auto& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        // A corner counts as sharp only when x, y and z are all near 0.5 in one vertex. The flat
        // faces may still reach 0.5 along one axis, which keeps the cube full size.
        sharpCorner = sharpCorner || glm::all(glm::greaterThan(glm::abs(vertex.position), glm::vec3(0.499f)));
    }
    EXPECT_EQ(low, glm::vec3(-0.5f));
    EXPECT_EQ(high, glm::vec3(0.5f));
    EXPECT_FALSE(sharpCorner);
}

// Welding keeps every triangle where it was, corner for corner, over fewer vertices: the faces of a
// bevelled cube share their edges and corners.
TEST(MeshGeometryTest, WeldingSharesVerticesAndKeepsEveryTriangle) {
    const MeshData built = frontend::gl::bevelCubeMesh(0.08f, 1);
    const MeshData mesh = frontend::gl::welded(built);
    // The count fits six faces of 4 by 4 vertices. Counted once each, 24 lie inside the faces, 24
    // along the edges and 8 at the corners, which makes 56.
    EXPECT_EQ(built.vertices.size(), 96u);
    EXPECT_EQ(mesh.vertices.size(), 56u);
    ASSERT_EQ(mesh.indices.size(), built.indices.size());
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        const auto& was = built.vertices[built.indices[i]];
        const auto& now = mesh.vertices[mesh.indices[i]];
        // The comparison is exact, so welding may join only vertices equal in both position and
        // normal, never average them.
        EXPECT_EQ(now.position, was.position) << "corner " << i;
        EXPECT_EQ(now.normal, was.normal) << "corner " << i;
    }
}

TEST(MeshGeometryTest, TheQuadFacesTheViewerOfTheXYPlane) {
    const MeshData mesh = frontend::gl::quadMesh();
    for (const auto& vertex : mesh.vertices) {
        EXPECT_EQ(vertex.position.z, 0.0f);
        // The normal points to -z, so the quad's front is seen from the negative side.
        EXPECT_EQ(vertex.normal, glm::vec3(0.0f, 0.0f, -1.0f));
    }
}

TEST(MeshGeometryTest, AnUnknownNameHasNoMesh) { EXPECT_FALSE(frontend::gl::meshNamed("teapot")); }

}  // namespace

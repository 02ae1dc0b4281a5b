/*
 * Makes a mesh's GPU objects when its name is first asked for and keeps them under that name.
 * build uploads the shape from meshNamed and records in a vertex array how it is read: position
 * and normal for each vertex, matrices and colour for each instance. The instance buffer gets no
 * data here, so it must be filled before a draw.
 */
#include "frontend/gl/mesh_library.h"

#include "frontend/gl/mesh_geometry.h"

#include "engine/mesh_renderer.h"

#include <cstddef>

namespace frontend::gl {

namespace {

constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint NORMAL_ATTRIBUTE = 1;
// A matrix takes one location per column: the model's four fill 2 to 5, the normal matrix's three
// 6 to 8. The numbers must match the vertex shader's inputs.
constexpr GLuint MODEL_ATTRIBUTE = 2;
constexpr GLuint NORMAL_MATRIX_ATTRIBUTE = 6;
constexpr GLuint COLOR_ATTRIBUTE = 9;

const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

// The pointer refers to the buffer bound to GL_ARRAY_BUFFER at the call, so the instance buffer
// must be bound first. A divisor of 1 steps the value once per instance, not per vertex.
void instanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), byteOffset(offset));
    glVertexAttribDivisor(location, 1);
}

}  // namespace

GpuMesh& MeshLibrary::mesh(std::string_view name) {
    const auto found = meshes_.find(name);
    if (found != meshes_.end()) {
        return *found->second;
    }
    auto built = build(name);
    // Taken before the move empties `built`. The mesh lives on the heap, so the reference holds
    // when the map grows.
    GpuMesh& made = *built;
    meshes_.emplace(std::string(name), std::move(built));
    return made;
}

std::unique_ptr<GpuMesh> MeshLibrary::build(std::string_view name) {
    std::optional<MeshData> data = meshNamed(name);
    if (!data) {
        // The cube is then kept under the unknown name, so this is logged once for that name.
        log_.write("renderer: unknown mesh \"" + std::string(name) + "\"; it is drawn as a cube");
        data = meshNamed(engine::MESH_CUBE);
    }
    auto mesh = std::make_unique<GpuMesh>();
    mesh->vertexArray = makeVertexArray();
    mesh->vertices = makeBuffer();
    mesh->indices = makeBuffer();
    mesh->instances = makeBuffer();
    mesh->indexCount = static_cast<GLsizei>(data->indices.size());

    glBindVertexArray(mesh->vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->vertices.size() * sizeof(MeshVertex)),
                 data->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(POSITION_ATTRIBUTE);
    glVertexAttribPointer(POSITION_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(NORMAL_ATTRIBUTE);
    glVertexAttribPointer(NORMAL_ATTRIBUTE, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          byteOffset(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data->indices.size() * sizeof(std::uint16_t)),
                 data->indices.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, mesh->instances.get());
    for (GLuint column = 0; column < 4; ++column) {
        // A column is four floats, so column 2 starts 2 * 4 * 4 = 32 bytes into the matrix.
        instanceAttribute(MODEL_ATTRIBUTE + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    }
    for (GLuint column = 0; column < 3; ++column) {
        instanceAttribute(NORMAL_MATRIX_ATTRIBUTE + column, 3,
                          offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float));
    }
    instanceAttribute(COLOR_ATTRIBUTE, 4, offsetof(MeshInstance, color));
    // The index buffer's binding belongs to the vertex array, so this goes first and later binds
    // cannot change it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

}  // namespace frontend::gl

#pragma once
// The meshes on the graphics card, made on first use from their names, each with room for the
// per-instance data of a batched draw.

#include "frontend/gl/gl_object.h"

#include "engine/log.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace frontend::gl {

// What one drawn copy of a mesh carries: its world matrix, the matrix for its normals, its colour.
struct MeshInstance {
    float model[16] = {};
    float normalMatrix[9] = {};
    float color[4] = {};
};

struct GpuMesh {
    GlVertexArray vertexArray;
    GlBuffer vertices;
    GlBuffer indices;
    GlBuffer instances;
    GLsizei indexCount = 0;
};

class MeshLibrary final {
public:
    explicit MeshLibrary(engine::Log& log) : log_(log) {}

    // The mesh of that name; a name the renderer does not know draws as a cube, with one log line.
    GpuMesh& mesh(std::string_view name);

private:
    std::unique_ptr<GpuMesh> build(std::string_view name);

    engine::Log& log_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
};

}  // namespace frontend::gl

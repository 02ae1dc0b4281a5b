#pragma once
// Draws the 3D world: the sky, the opaque meshes in instanced batches with the soft shadows on
// the ground among them (gl::ShadowField), then the transparent ones back to front.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/mesh_library.h"
#include "frontend/gl/scene_look.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/shadow_field.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frontend::gl {

class MeshPass final {
public:
    // Its programs are built when first drawn with; one that does not build is said once in the log.
    MeshPass(GlProfile profile, engine::Log& log);

    void draw(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
              DrawStats& stats);

    // The shadows' field for this frame's meshes, drawn before anything else of the frame: read
    // back by draw(), it is then finished without the driver having to stop the frame's drawing.
    void prepareShadows(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
                        DrawStats& stats);

    // The sky gradient behind everything; drawn first, before any interface behind the world.
    void drawSky(const SceneLook& look, glm::vec2 viewport, DrawStats& stats);

    // Builds the next of the programs a board is drawn with and draws with it once, in the state
    // the board's frames draw it in but over no pixel: the driver makes its code for that state
    // now, not all at once in the board's first frame. Called where draw() draws; false when
    // none is left.
    bool warmUp(glm::vec2 viewport, DrawStats& stats);

private:
    // Opaque meshes by kind of mesh and whether their back faces are culled, each with its
    // depth along the gaze and its place in the draw list.
    using Batches = std::map<std::pair<std::string_view, bool>, std::vector<std::pair<float, std::size_t>>>;

    // False when the mesh program does not build.
    bool useMeshProgram(const BoardView& view, const SceneLook& look, glm::vec2 viewport);
    void sortMeshes(const DrawList& list, const BoardView& view, const SceneLook& look, bool fromAbove);
    void drawOpaque(Batches& batches, const DrawList& list, DrawStats& stats);
    void drawTransparent(const DrawList& list, DrawStats& stats);
    void drawBatch(std::string_view mesh, const std::vector<MeshInstance>& instances, DrawStats& stats);

    engine::Log& log_;
    MeshLibrary library_;
    LazyProgram meshProgram_;
    ShadowField shadows_;
    LazyProgram skyProgram_;
    GlVertexArray emptyVertexArray_;
    // Kept between frames so batching allocates nothing once warm.
    std::vector<MeshInstance> batch_;
    Batches aboveGround_;
    Batches belowGround_;
    std::vector<std::pair<float, std::size_t>> transparent_;
    // How many of warmUp()'s programs are done.
    int warmed_ = 0;
};

}  // namespace frontend::gl

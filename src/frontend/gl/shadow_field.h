#pragma once
// The soft shadows on the ground, drawn in two steps: each shadow's square on a field a quarter of
// the screen's size (the darkest of the overlapping ones kept), then one quad over the ground that
// reads the field, so each ground pixel is shaded once however many shadows lie over it.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_object.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/scene_look.h"
#include "frontend/gl/shader_program.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace frontend::gl {

class ShadowField final {
public:
    enum class Program { Field, Ground };

    ShadowField(GlProfile profile, engine::Log& log);

    // The field for this frame's meshes, drawn before anything else of the frame: read by
    // drawGround(), it is then finished without the driver having to stop the frame's drawing.
    void prepare(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
                 DrawStats& stats);

    // The ground darkened where the prepared field says, tested against the depth drawn so far.
    void drawGround(const BoardView& view, const SceneLook& look, glm::vec2 viewport, DrawStats& stats);

    // Builds `program` and draws with it once over no pixel, in the state the board's frames draw
    // it in (the depth test on, as the caller sets it).
    void warmUp(Program program, glm::vec2 viewport, DrawStats& stats);

private:
    struct Shadow {
        float x = 0.0f;
        float z = 0.0f;
        float radius = 0.0f;
        float strength = 0.0f;
    };

    // Each shadow's square on the field, sized for that viewport; the field's size in texels.
    glm::ivec2 drawField(const ShaderProgram& field, const std::vector<Shadow>& shadows, const glm::mat4& viewProjection,
                         float ground, glm::vec2 viewport, DrawStats& stats);
    // The ground quad, with the program in use and its other uniforms set.
    void drawGroundQuad(const ShaderProgram& program, DrawStats& stats);
    // The field made for a screen of that many texels, unbound.
    void useField(glm::ivec2 size);

    engine::Log& log_;
    LazyProgram fieldProgram_;
    LazyProgram groundProgram_;
    GlVertexArray emptyVertexArray_;
    GlVertexArray squareVertexArray_;
    GlBuffer squareCorners_;
    GlBuffer squares_;
    GlFramebuffer framebuffer_;
    GlTexture field_;
    glm::ivec2 fieldSize_{0};
    bool ready_ = false;
    glm::vec2 texels_{1.0f};
    // The ground's rectangle under every shadow: lowest x and z, then highest.
    glm::vec4 area_{0.0f};
};

}  // namespace frontend::gl

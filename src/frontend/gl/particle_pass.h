#pragma once
// Draws the playing particle effects: each particle's path is worked out on the graphics card
// from its number, the effect's kind and the time since the effect started, so nothing is
// simulated or stored per particle.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/shader_program.h"

#include <memory>
#include <string>

namespace frontend::gl {

class ParticlePass final {
public:
    static std::unique_ptr<ParticlePass> create(GlProfile profile, std::string& error);
    explicit ParticlePass(ShaderProgram program);

    void draw(const DrawList& list, const BoardView& view, DrawStats& stats);

private:
    ShaderProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer corners_;
};

// The number the particle shader knows a kind by; an unknown kind bursts.
int particleKindNumber(std::string_view kind);

}  // namespace frontend::gl

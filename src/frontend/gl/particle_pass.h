#pragma once
// Draws the playing particle effects: each particle's path is worked out on the graphics card
// from its number, the effect's kind and the time since the effect started, so nothing is
// simulated or stored per particle.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/shader_program.h"

#include <string_view>

namespace frontend::gl {

class ParticlePass final {
public:
    // Its program is built when an effect first plays; if it does not build, that is said once in
    // the log.
    ParticlePass(GlProfile profile, engine::Log& log);

    void draw(const DrawList& list, const BoardView& view, DrawStats& stats);

private:
    engine::Log& log_;
    LazyProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer corners_;
};

// The number the particle shader knows a kind by; an unknown kind bursts.
int particleKindNumber(std::string_view kind);

}  // namespace frontend::gl

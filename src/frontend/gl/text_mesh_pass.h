#pragma once
// Draws the texts that stand in the scene (a count written on a cube), turned to face the camera
// and drawn at the screen's own resolution.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/text_cache.h"


namespace frontend::gl {

class TextMeshPass final {
public:
    // Its program is built when a text first stands in the scene; if it does not build, that is
    // said once in the log.
    TextMeshPass(GlProfile profile, TextCache& texts, engine::Log& log);

    void draw(const DrawList& list, const BoardView& view, DrawStats& stats);

private:
    engine::Log& log_;
    LazyProgram program_;
    TextCache& texts_;
    GlVertexArray emptyVertexArray_;
};

}  // namespace frontend::gl

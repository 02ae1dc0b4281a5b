#pragma once
// Draws the texts that stand in the scene (a count written on a cube), turned to face the camera
// and drawn at the screen's own resolution.

#include "frontend/gl/board_view.h"
#include "frontend/gl/draw_list.h"
#include "frontend/gl/draw_stats.h"
#include "frontend/gl/gl_profile.h"
#include "frontend/gl/shader_program.h"
#include "frontend/gl/text_cache.h"

#include <memory>
#include <string>

namespace frontend::gl {

class TextMeshPass final {
public:
    static std::unique_ptr<TextMeshPass> create(GlProfile profile, TextCache& texts, std::string& error);
    TextMeshPass(ShaderProgram program, TextCache& texts);

    void draw(const DrawList& list, const BoardView& view, DrawStats& stats);

private:
    ShaderProgram program_;
    TextCache& texts_;
    GlVertexArray emptyVertexArray_;
};

}  // namespace frontend::gl

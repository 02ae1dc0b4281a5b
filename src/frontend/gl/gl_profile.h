#pragma once
// Which kind of context the renderer draws into; only the shaders' first lines differ.

namespace frontend::gl {

enum class GlProfile {
    // OpenGL ES 3.0 (and WebGL2).
    Es30,
    // Desktop OpenGL 3.3 core, for drivers that offer no ES context.
    Core33,
};

}  // namespace frontend::gl

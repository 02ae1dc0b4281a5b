/*
 * Draws each text of the scene as one camera-facing quad, textured from the shared TextCache. The
 * quad has no vertex buffer: the shader derives its corners from the vertex number, and draw
 * supplies the centre and half extents as uniforms. After drawing, depth writes are on and
 * blending is off again, while the depth test stays enabled.
 */
#include "frontend/gl/text_mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace frontend::gl {

namespace {

// Vertices 0 to 3 become the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle strip
// needs. The v coordinate is flipped because the bitmap's first row is its top: corner.y = 1 gives
// v = 0.
constexpr std::string_view TEXT_MESH_VERTEX = R"(
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec3 uHalfRight;
uniform vec3 uHalfUp;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vUv = vec2(corner.x * 0.5 + 0.5, 0.5 - corner.y * 0.5);
    gl_Position = uViewProjection * vec4(uCentre + uHalfRight * corner.x + uHalfUp * corner.y, 1.0);
}
)";

// Coverage scales only the alpha, so glyph edges fade without darkening.
constexpr std::string_view TEXT_MESH_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uText;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor.rgb, uColor.a * texture(uText, vUv).r);
}
)";

// Drawn this far toward the camera, so the text is never cut by the cube it stands on.
constexpr float TOWARD_CAMERA = 0.6f;

}  // namespace

TextMeshPass::TextMeshPass(GlProfile profile, TextCache& texts, engine::Log& log)
    : log_(log),
      program_(profile, "text mesh", std::string(TEXT_MESH_VERTEX), std::string(TEXT_MESH_FRAGMENT)),
      texts_(texts),
      emptyVertexArray_(makeVertexArray()) {}

void TextMeshPass::draw(const DrawList& list, const BoardView& view, DrawStats& stats) {
    // The list is checked first, so that a scene without texts does not build the program.
    const ShaderProgram* program = list.texts.empty() ? nullptr : program_.get(log_);
    if (program == nullptr) {
        return;
    }
    program->use();
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    setUniform(program->uniform("uText"), 0);
    const GLint centre = program->uniform("uCentre");
    const GLint halfRight = program->uniform("uHalfRight");
    const GLint halfUp = program->uniform("uHalfUp");
    const GLint color = program->uniform("uColor");
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Tested against depth but not written to it, so the clear parts of a quad hide nothing drawn
    // later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Core profiles refuse to draw without a bound vertex array, even when no attribute is read.
    glBindVertexArray(emptyVertexArray_.get());
    for (const TextMeshItem& item : list.texts) {
        // Rendered at its size on screen, to keep it sharp: 0.5 units at 80 pixels per unit asks
        // for 40 pixels.
        const int pixelSize = static_cast<int>(std::lround(item.characterSize * view.pixelsPerUnit));
        const TextTexture* texture = texts_.texture({item.text, pixelSize, 0, engine::TextAlignment::Center});
        if (texture == nullptr) {
            continue;
        }
        // The lower bound prevents a division by zero.
        const float unitsPerPixel = 1.0f / std::max(view.pixelsPerUnit, 0.001f);
        glBindTexture(GL_TEXTURE_2D, texture->texture.get());
        setUniform(centre, item.position - view.forward * TOWARD_CAMERA);
        // Turns pixels back into scene units: a texture 120 wide at 80 pixels per unit has a half
        // width of 0.75.
        setUniform(halfRight, view.right * (static_cast<float>(texture->width) * 0.5f * unitsPerPixel));
        setUniform(halfUp, view.up * (static_cast<float>(texture->height) * 0.5f * unitsPerPixel));
        setUniform(color, glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a));
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace frontend::gl

#include "frontend/gl/shadow_field.h"

#include "frontend/gl/framebuffer_scope.h"
#include "frontend/gl/sky_shading.h"

#include "engine/mesh_renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace frontend::gl {

namespace {

// The shadows are drawn in two steps. First each one's square, on a field a quarter of the
// screen's size: how dark it is and whether the square covers the place, the darkest of the
// overlapping ones kept. Then one quad over all of them on the ground reads the field: where
// any square covers it, the ground darkened as deep as the field says, blended with what is
// there by the darker of the two, as each square was drawn before. The shadows are soft, so the
// field's texels, filtered, give the same shade; the squares' edges are kept where they were by
// a ramp across them that filtering leaves straight.
constexpr std::string_view FIELD_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aShadow;
uniform mat4 uViewProjection;
uniform float uGround;
uniform vec2 uFieldScale;
uniform vec2 uFieldShift;
out vec2 vCorner;
out float vStrength;
void main() {
    // Half as wide again as the square, for the ramp outside its edge.
    vCorner = aCorner * 1.5;
    vStrength = aShadow.w;
    vec3 world = vec3(aShadow.x + vCorner.x * aShadow.z, uGround, aShadow.y + vCorner.y * aShadow.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
    // A texel of the field is a block of screen pixels, though the screen's size need not divide,
    // and the field reaches a margin past the screen's edges, so that the squares' edges are
    // filtered alike there.
    gl_Position.xy = (gl_Position.xy + gl_Position.w) * uFieldScale + gl_Position.w * uFieldShift - gl_Position.w;
}
)";

constexpr std::string_view FIELD_FRAGMENT = R"(
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float shade = vStrength * (1.0 - smoothstep(0.1, 1.0, d));
    // 0.5 on the square's edge, rising inward and falling outward over three texels.
    float edge = 1.0 - max(abs(vCorner.x), abs(vCorner.y));
    float inside = clamp(0.5 + edge / (3.0 * max(fwidth(edge), 1e-6)), 0.0, 1.0);
    fragColor = vec4(shade, inside, 0.0, 1.0);
}
)";

constexpr std::string_view GROUND_VERTEX = R"(
uniform mat4 uViewProjection;
uniform float uGround;
// The ground's rectangle under every shadow: lowest x and z, then highest.
uniform vec4 uArea;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec3 world = vec3(mix(uArea.x, uArea.z, corner.x), uGround, mix(uArea.y, uArea.w, corner.y));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view GROUND_FRAGMENT = R"(
uniform sampler2D uField;
// From a screen pixel to the field: the scale, then the shift.
uniform vec4 uFieldMap;
out vec4 fragColor;
void main() {
    vec2 field = texture(uField, gl_FragCoord.xy * uFieldMap.xy + uFieldMap.zw).rg;
    vec3 ground = sky(gl_FragCoord.xy);
    // Outside every square white, which the darker-of-two blending leaves unseen.
    fragColor = field.g < 0.5 ? vec4(1.0) : vec4(mix(ground, ground * vec3(0.32, 0.34, 0.5), field.r), 1.0);
}
)";

// Screen pixels along each side of a texel of the field.
constexpr int FIELD_BLOCK = 4;
// Texels of the field past each edge of the screen.
constexpr int FIELD_MARGIN = 2;

// How a shadow grows softer and paler with the height of what casts it.
constexpr float SHADOW_SPREAD = 2.1f;
constexpr float SHADOW_GROWTH = 0.1f;
constexpr float SHADOW_STRENGTH = 0.62f;
constexpr float SHADOW_FADE_HEIGHT = 9.0f;

bool castsShadow(const MeshItem& item) {
    return !item.transparent && (item.mesh == engine::MESH_BEVEL_CUBE || item.mesh == engine::MESH_SPHERE);
}

// How every shadow is drawn, on the field and on the ground: over both faces, blended, writing no
// depth; the blending and the depth writes the meshes draw with are handed back after.
class ShadowDrawState final {
public:
    ShadowDrawState() {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
    }
    ~ShadowDrawState() {
        glBlendEquation(GL_FUNC_ADD);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    ShadowDrawState(const ShadowDrawState&) = delete;
    ShadowDrawState& operator=(const ShadowDrawState&) = delete;
};

}  // namespace

ShadowField::ShadowField(GlProfile profile, engine::Log& log)
    : log_(log),
      fieldProgram_(profile, "shadow field", std::string(FIELD_VERTEX), std::string(FIELD_FRAGMENT)),
      groundProgram_(profile, "shadow", std::string(GROUND_VERTEX), withSky(GROUND_FRAGMENT)),
      emptyVertexArray_(makeVertexArray()),
      squareVertexArray_(makeVertexArray()),
      squareCorners_(makeBuffer()),
      squares_(makeBuffer()) {
    constexpr std::array<float, 8> corners = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindVertexArray(squareVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, squareCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, squares_.get());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ShadowField::prepare(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
                          DrawStats& stats) {
    ready_ = false;
    std::vector<Shadow> shadows;
    for (const MeshItem& item : list.meshes) {
        if (!castsShadow(item)) {
            continue;
        }
        const glm::vec3 centre(item.model[3]);
        const float height = centre.y - look.groundHeight;
        if (height <= 0.0f) {
            continue;
        }
        // Cast along the light onto the ground plane.
        const glm::vec3 fall = centre - look.toLight * (height / look.toLight.y);
        const float footprint =
            0.5f * std::max(glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[2])));
        const float strength = SHADOW_STRENGTH * std::clamp(1.0f - height / SHADOW_FADE_HEIGHT, 0.0f, 1.0f);
        if (strength <= 0.0f || footprint <= 0.0f) {
            continue;
        }
        shadows.push_back({fall.x, fall.z, footprint * SHADOW_SPREAD * (1.0f + SHADOW_GROWTH * height), strength});
    }
    const ShaderProgram* field = shadows.empty() ? nullptr : fieldProgram_.get(log_);
    if (field == nullptr || groundProgram_.get(log_) == nullptr) {
        return;
    }
    {
        const ShadowDrawState state;
        texels_ = glm::vec2(drawField(*field, shadows, view.viewProjection, look.groundHeight, viewport, stats));
    }
    glBindVertexArray(0);
    area_ = glm::vec4(shadows.front().x, shadows.front().z, shadows.front().x, shadows.front().z);
    for (const Shadow& shadow : shadows) {
        area_ = glm::vec4(glm::min(glm::vec2(area_), glm::vec2(shadow.x, shadow.z) - shadow.radius),
                          glm::max(glm::vec2(area_.z, area_.w), glm::vec2(shadow.x, shadow.z) + shadow.radius));
    }
    ready_ = true;
}

void ShadowField::drawGround(const BoardView& view, const SceneLook& look, glm::vec2 viewport, DrawStats& stats) {
    const ShaderProgram* program = ready_ ? groundProgram_.get(log_) : nullptr;
    if (program == nullptr) {
        return;
    }
    // Blended by the darker of the two, so that overlapping shadows do not darken each other;
    // tested against what stands above the ground, and never hiding what is drawn after them.
    const ShadowDrawState state;
    program->use();
    setSkyUniforms(*program, look, viewport);
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    setUniform(program->uniform("uGround"), look.groundHeight);
    setUniform(program->uniform("uArea"), area_);
    setUniform(program->uniform("uFieldMap"),
               glm::vec4(1.0f / (static_cast<float>(FIELD_BLOCK) * texels_), static_cast<float>(FIELD_MARGIN) / texels_));
    drawGroundQuad(*program, stats);
}

void ShadowField::warmUp(Program program, glm::vec2 viewport, DrawStats& stats) {
    const ShadowDrawState state;
    const glm::mat4 identity(1.0f);
    // The ground's program reads the field's: it is built only once that one is.
    const ShaderProgram* field = fieldProgram_.get(log_);
    const ShaderProgram* ground = program == Program::Ground && field != nullptr ? groundProgram_.get(log_) : nullptr;
    if (program == Program::Field && field != nullptr) {
        drawField(*field, {Shadow{}}, identity, 0.0f, viewport, stats);
    } else if (ground != nullptr) {
        ground->use();
        setUniform(ground->uniform("uViewProjection"), identity);
        setUniform(ground->uniform("uArea"), glm::vec4(0.0f));
        drawGroundQuad(*ground, stats);
    }
}

glm::ivec2 ShadowField::drawField(const ShaderProgram& field, const std::vector<Shadow>& shadows,
                                  const glm::mat4& viewProjection, float ground, glm::vec2 viewport, DrawStats& stats) {
    const glm::ivec2 fieldSize = (glm::ivec2(viewport) + FIELD_BLOCK - 1) / FIELD_BLOCK + 2 * FIELD_MARGIN;
    const glm::vec2 texels(fieldSize);
    useField(fieldSize);
    const float clear[4] = {};
    // The board is drawn into the window's framebuffer, all of it, with no scissor.
    const FramebufferScope target(framebuffer_.get(), field_.get(), fieldSize, clear, screenTarget(viewport));
    glBlendEquation(GL_MAX);
    field.use();
    setUniform(field.uniform("uViewProjection"), viewProjection);
    setUniform(field.uniform("uGround"), ground);
    setUniform(field.uniform("uFieldScale"), viewport / (static_cast<float>(FIELD_BLOCK) * texels));
    setUniform(field.uniform("uFieldShift"), 2.0f * static_cast<float>(FIELD_MARGIN) / texels);
    glBindVertexArray(squareVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, squares_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(Shadow)), shadows.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows.size()));
    ++stats.drawCalls;
    return fieldSize;
}

void ShadowField::drawGroundQuad(const ShaderProgram& program, DrawStats& stats) {
    glBlendEquation(GL_MIN);
    setUniform(program.uniform("uField"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, field_.get());
    glBindVertexArray(emptyVertexArray_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendEquation(GL_FUNC_ADD);
}

void ShadowField::useField(glm::ivec2 size) {
    if (!framebuffer_) {
        framebuffer_ = makeFramebuffer();
    }
    if (field_ && size == fieldSize_) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    field_ = makeTexture();
    fieldSize_ = size;
    glBindTexture(GL_TEXTURE_2D, field_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Not read while it is drawn.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace frontend::gl

#include "frontend/gl/mesh_pass.h"

#include "frontend/gl/framebuffer_scope.h"

#include "engine/mesh_renderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

namespace frontend::gl {

namespace {

constexpr std::string_view MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormalMatrix0;
layout(location = 7) in vec3 aNormalMatrix1;
layout(location = 8) in vec3 aNormalMatrix2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vSky;
out float vSink;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
    // The sky behind a vertex, and how far a sinking cube has faded into it: both change slowly
    // across a face, so the fragments take them as they come.
    vSky = sky((gl_Position.xy / gl_Position.w * 0.5 + 0.5) * uViewport);
    vSink = smoothstep(-0.8, -7.0, world.y);
}
)";

// Shared by the three programs so that fog and shadows match the background.
constexpr std::string_view SKY_FUNCTION = R"(
uniform vec4 uSkyTop;
uniform vec4 uSkyBottom;
uniform vec2 uViewport;
vec3 sky(vec2 pixel) {
    float t = clamp(pixel.y / uViewport.y, 0.0, 1.0);
    float glow = 1.0 - length((pixel / uViewport - vec2(0.5, 0.62)) * vec2(1.2, 1.6));
    return mix(uSkyBottom.rgb, uSkyTop.rgb, t) + vec3(0.05, 0.05, 0.08) * max(glow, 0.0);
}
)";

constexpr std::string_view MESH_FRAGMENT = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vSky;
in float vSink;
uniform vec3 uToLight;
uniform vec3 uToCamera;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // Flat quads are seen from either side.
    if (dot(n, uToCamera) < 0.0) {
        n = -n;
    }
    float diffuse = max(dot(n, uToLight), 0.0);
    float skyLight = 0.5 + 0.5 * n.y;
    vec3 lit = vColor.rgb * (0.34 + 0.16 * skyLight + 0.62 * diffuse);
    vec3 halfway = normalize(uToLight + uToCamera);
    // The highlight's power of 40 by squaring: pow() is slow on software rasterisers.
    float h2 = max(dot(n, halfway), 0.0);
    h2 *= h2;
    float h8 = h2 * h2;
    h8 *= h8;
    float h32 = h8 * h8;
    h32 *= h32;
    lit += vec3(0.16) * h32 * h8;
    // A cube sinking away fades into the sky.
    fragColor = vec4(mix(lit, vSky, vSink), vColor.a);
}
)";

constexpr std::string_view SKY_VERTEX = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view SKY_FRAGMENT = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(sky(gl_FragCoord.xy), 1.0);
}
)";

// The shadows are drawn in two steps. First each one's square, on a field a quarter of the
// screen's size: how dark it is and whether the square covers the place, the darkest of the
// overlapping ones kept. Then one quad over all of them on the ground reads the field: where
// any square covers it, the ground darkened as deep as the field says, blended with what is
// there by the darker of the two, as each square was drawn before. The shadows are soft, so the
// field's texels, filtered, give the same shade; the squares' edges are kept where they were by
// a ramp across them that filtering leaves straight.
constexpr std::string_view SHADOW_FIELD_VERTEX = R"(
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

constexpr std::string_view SHADOW_FIELD_FRAGMENT = R"(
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

constexpr std::string_view SHADOW_VERTEX = R"(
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

constexpr std::string_view SHADOW_FRAGMENT = R"(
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

// Screen pixels along each side of a texel of the shadows' field.
constexpr int SHADOW_FIELD_BLOCK = 4;
// Texels of the field past each edge of the screen.
constexpr int SHADOW_FIELD_MARGIN = 2;

// How a shadow grows softer and paler with the height of what casts it.
constexpr float SHADOW_SPREAD = 2.1f;
constexpr float SHADOW_GROWTH = 0.1f;
constexpr float SHADOW_STRENGTH = 0.62f;
constexpr float SHADOW_FADE_HEIGHT = 9.0f;

void copyMatrix(const glm::mat4& matrix, float* out) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            out[column * 4 + row] = matrix[column][row];
        }
    }
}

MeshInstance instanceOf(const MeshItem& item) {
    MeshInstance instance{};
    copyMatrix(item.model, instance.model);
    const glm::mat3 linear(item.model);
    const float determinant = glm::determinant(linear);
    const glm::mat3 normals = std::fabs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : glm::mat3(1.0f);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            instance.normalMatrix[column * 3 + row] = normals[column][row];
        }
    }
    instance.color[0] = item.color.r;
    instance.color[1] = item.color.g;
    instance.color[2] = item.color.b;
    instance.color[3] = item.color.a;
    return instance;
}

// Half the diagonal of the unit box.
constexpr float UNIT_BOX_REACH = 0.8660254f;

bool closedMesh(std::string_view mesh) {
    return mesh == engine::MESH_BEVEL_CUBE || mesh == engine::MESH_CUBE || mesh == engine::MESH_SPHERE ||
           mesh == engine::MESH_CYLINDER || mesh == engine::MESH_CONE;
}

bool castsShadow(const MeshItem& item) {
    return !item.transparent && (item.mesh == engine::MESH_BEVEL_CUBE || item.mesh == engine::MESH_SPHERE);
}

std::string withSky(std::string_view body) { return std::string(SKY_FUNCTION) + std::string(body); }

void setSkyUniforms(const ShaderProgram& program, const SceneLook& look, glm::vec2 viewport) {
    setUniform(program.uniform("uSkyTop"), look.skyTop);
    setUniform(program.uniform("uSkyBottom"), look.skyBottom);
    setUniform(program.uniform("uViewport"), viewport);
}

}  // namespace

struct MeshPass::ShadowInstance {
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
    float strength = 0.0f;
};

MeshPass::MeshPass(GlProfile profile, engine::Log& log)
    : log_(log),
      library_(log),
      meshProgram_(profile, "mesh", withSky(MESH_VERTEX), std::string(MESH_FRAGMENT)),
      shadowFieldProgram_(profile, "shadow field", std::string(SHADOW_FIELD_VERTEX), std::string(SHADOW_FIELD_FRAGMENT)),
      shadowProgram_(profile, "shadow", std::string(SHADOW_VERTEX), withSky(SHADOW_FRAGMENT)),
      skyProgram_(profile, "sky", std::string(SKY_VERTEX), withSky(SKY_FRAGMENT)),
      emptyVertexArray_(makeVertexArray()),
      shadowVertexArray_(makeVertexArray()),
      shadowCorners_(makeBuffer()),
      shadowInstances_(makeBuffer()) {
    constexpr std::array<float, 8> corners = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindVertexArray(shadowVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, shadowCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.get());
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshPass::draw(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
                    DrawStats& stats) {
    // Seen from above, what stands wholly above the ground hides the ground's shadows behind it:
    // drawn first, its depth spares the shading of every shadow pixel it covers. What reaches
    // below the ground (a cube sinking away) is drawn after the shadows, over them, as everything
    // was when the shadows came first.
    const bool fromAbove = view.forward.y < 0.0f;
    const float viewTurn = glm::determinant(glm::mat3(view.view));
    sortMeshes(list, view, look, fromAbove);
    // A screen whose meshes are all faded out builds no program for them.
    if (aboveGround_.empty() && belowGround_.empty() && transparent_.empty()) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The view mirrors z: a triangle turning its front to the camera winds the other way on screen.
    glFrontFace(viewTurn < 0.0f ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    if (useMeshProgram(view, look, viewport)) {
        drawOpaque(aboveGround_, list, stats);
    }
    drawShadows(view, look, viewport, stats);
    if (useMeshProgram(view, look, viewport)) {
        drawOpaque(belowGround_, list, stats);
        glDisable(GL_CULL_FACE);
        drawTransparent(list, stats);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void MeshPass::drawSky(const SceneLook& look, glm::vec2 viewport, DrawStats& stats) {
    const ShaderProgram* sky = skyProgram_.get(log_);
    if (sky == nullptr) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky->use();
    setSkyUniforms(*sky, look, viewport);
    glBindVertexArray(emptyVertexArray_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

bool MeshPass::warmUp(glm::vec2 viewport, DrawStats& stats) {
    // The board draws its cubes and their shadows with the depth test on; every shape below is a
    // single point.
    enum Step { SHADOW_FIELD, SHADOW, OPAQUE_MESH, TRANSPARENT_MESH, DONE };
    const int step = warmed_;
    if (step == DONE) {
        return false;
    }
    ++warmed_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    const glm::mat4 identity(1.0f);
    if (step == SHADOW_FIELD || step == SHADOW) {
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        const ShaderProgram* field = shadowFieldProgram_.get(log_);
        const ShaderProgram* ground = step == SHADOW && field != nullptr ? shadowProgram_.get(log_) : nullptr;
        if (step == SHADOW_FIELD && field != nullptr) {
            drawShadowField(*field, {ShadowInstance{}}, identity, 0.0f, viewport, stats);
        } else if (ground != nullptr) {
            ground->use();
            setUniform(ground->uniform("uViewProjection"), identity);
            setUniform(ground->uniform("uArea"), glm::vec4(0.0f));
            drawShadowGround(*ground, stats);
        }
    } else if (const ShaderProgram* program = meshProgram_.get(log_)) {
        const bool transparent = step == TRANSPARENT_MESH;
        glDepthMask(transparent ? GL_FALSE : GL_TRUE);
        if (transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        program->use();
        setUniform(program->uniform("uViewProjection"), identity);
        MeshInstance point{};
        point.model[15] = 1.0f;
        DrawStats drawn;
        drawBatch(engine::MESH_BEVEL_CUBE, {point}, drawn);
        stats.drawCalls += drawn.drawCalls;
    }
    ++stats.programsWarmed;
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return true;
}

void MeshPass::prepareShadows(const DrawList& list, const BoardView& view, const SceneLook& look, glm::vec2 viewport,
                              DrawStats& stats) {
    shadowsReady_ = false;
    std::vector<ShadowInstance> shadows;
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
    const ShaderProgram* field = shadows.empty() ? nullptr : shadowFieldProgram_.get(log_);
    if (field == nullptr || shadowProgram_.get(log_) == nullptr) {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    shadowTexels_ = glm::vec2(drawShadowField(*field, shadows, view.viewProjection, look.groundHeight, viewport, stats));
    glBlendEquation(GL_FUNC_ADD);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    shadowArea_ = glm::vec4(shadows.front().x, shadows.front().z, shadows.front().x, shadows.front().z);
    for (const ShadowInstance& shadow : shadows) {
        shadowArea_ = glm::vec4(glm::min(glm::vec2(shadowArea_), glm::vec2(shadow.x, shadow.z) - shadow.radius),
                                glm::max(glm::vec2(shadowArea_.z, shadowArea_.w), glm::vec2(shadow.x, shadow.z) + shadow.radius));
    }
    shadowsReady_ = true;
}

void MeshPass::drawShadows(const BoardView& view, const SceneLook& look, glm::vec2 viewport, DrawStats& stats) {
    const ShaderProgram* program = shadowsReady_ ? shadowProgram_.get(log_) : nullptr;
    if (program == nullptr) {
        return;
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Blended by the darker of the two, so that overlapping shadows do not darken each other;
    // tested against what stands above the ground, and never hiding what is drawn after them.
    program->use();
    setSkyUniforms(*program, look, viewport);
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    setUniform(program->uniform("uGround"), look.groundHeight);
    setUniform(program->uniform("uArea"), shadowArea_);
    setUniform(program->uniform("uFieldMap"), glm::vec4(1.0f / (static_cast<float>(SHADOW_FIELD_BLOCK) * shadowTexels_),
                                                        static_cast<float>(SHADOW_FIELD_MARGIN) / shadowTexels_));
    drawShadowGround(*program, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

glm::ivec2 MeshPass::drawShadowField(const ShaderProgram& field, const std::vector<ShadowInstance>& shadows,
                                     const glm::mat4& viewProjection, float ground, glm::vec2 viewport,
                                     DrawStats& stats) {
    const glm::ivec2 fieldSize =
        (glm::ivec2(viewport) + SHADOW_FIELD_BLOCK - 1) / SHADOW_FIELD_BLOCK + 2 * SHADOW_FIELD_MARGIN;
    const glm::vec2 texels(fieldSize);
    useShadowField(fieldSize);
    const float clear[4] = {};
    // The board is drawn into the window's framebuffer, all of it, with no scissor.
    const FramebufferScope target(shadowFramebuffer_.get(), shadowField_.get(), fieldSize, clear,
                                  screenTarget(viewport));
    glBlendEquation(GL_MAX);
    field.use();
    setUniform(field.uniform("uViewProjection"), viewProjection);
    setUniform(field.uniform("uGround"), ground);
    setUniform(field.uniform("uFieldScale"), viewport / (static_cast<float>(SHADOW_FIELD_BLOCK) * texels));
    setUniform(field.uniform("uFieldShift"), 2.0f * static_cast<float>(SHADOW_FIELD_MARGIN) / texels);
    glBindVertexArray(shadowVertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows.size() * sizeof(ShadowInstance)), shadows.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows.size()));
    ++stats.drawCalls;
    return fieldSize;
}

void MeshPass::drawShadowGround(const ShaderProgram& program, DrawStats& stats) {
    glBlendEquation(GL_MIN);
    setUniform(program.uniform("uField"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowField_.get());
    glBindVertexArray(emptyVertexArray_.get());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBlendEquation(GL_FUNC_ADD);
}

void MeshPass::useShadowField(glm::ivec2 size) {
    if (!shadowFramebuffer_) {
        shadowFramebuffer_ = makeFramebuffer();
    }
    if (shadowField_ && size == shadowFieldSize_) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    shadowField_ = makeTexture();
    shadowFieldSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowField_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Not read while it is drawn.
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool MeshPass::useMeshProgram(const BoardView& view, const SceneLook& look, glm::vec2 viewport) {
    const ShaderProgram* program = meshProgram_.get(log_);
    if (program == nullptr) {
        return false;
    }
    program->use();
    setSkyUniforms(*program, look, viewport);
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    setUniform(program->uniform("uToLight"), look.toLight);
    setUniform(program->uniform("uToCamera"), -view.forward);
    return true;
}

void MeshPass::sortMeshes(const DrawList& list, const BoardView& view, const SceneLook& look, bool fromAbove) {
    // The keys name the meshes of this frame's renderers: none is kept to the next.
    aboveGround_.clear();
    belowGround_.clear();
    transparent_.clear();
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        const float depth = glm::dot(glm::vec3(item.model[3]), view.forward);
        if (item.transparent) {
            // A clear one would cost its pixels' shading and change none of them.
            if (item.color.a > 0.0f) {
                transparent_.emplace_back(depth, i);
            }
            continue;
        }
        const glm::mat3 linear(item.model);
        // Every mesh fits the unit box, so a ball of this radius holds it.
        const float reach = UNIT_BOX_REACH * std::max({glm::length(linear[0]), glm::length(linear[1]),
                                                       glm::length(linear[2])});
        const bool above = fromAbove && item.model[3].y - reach > look.groundHeight;
        // A closed shape's back faces lie behind its front ones; a mirrored one's would wind wrongly.
        const bool culled = closedMesh(item.mesh) && glm::determinant(linear) > 0.0f;
        (above ? aboveGround_ : belowGround_)[{item.mesh, culled}].emplace_back(depth, i);
    }
}

void MeshPass::drawOpaque(Batches& batches, const DrawList& list, DrawStats& stats) {
    // One instanced draw per kind of mesh, nearest first, so that the depth test spares the
    // shading of what lies behind.
    for (auto& [key, items] : batches) {
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        batch_.clear();
        for (const auto& item : items) {
            batch_.push_back(instanceOf(list.meshes[item.second]));
        }
        if (key.second) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        drawBatch(key.first, batch_, stats);
    }
}

void MeshPass::drawTransparent(const DrawList& list, DrawStats& stats) {
    // Farthest first, runs of one mesh still drawn together.
    if (transparent_.empty()) {
        return;
    }
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::size_t start = 0;
    while (start < transparent_.size()) {
        const std::string_view mesh = list.meshes[transparent_[start].second].mesh;
        batch_.clear();
        std::size_t end = start;
        while (end < transparent_.size() && list.meshes[transparent_[end].second].mesh == mesh) {
            batch_.push_back(instanceOf(list.meshes[transparent_[end].second]));
            ++end;
        }
        drawBatch(mesh, batch_, stats);
        start = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void MeshPass::drawBatch(std::string_view mesh, const std::vector<MeshInstance>& instances, DrawStats& stats) {
    if (instances.empty()) {
        return;
    }
    GpuMesh& gpu = library_.mesh(mesh);
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instances.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(instances.size());
}

}  // namespace frontend::gl

#include "frontend/gl/mesh_pass.h"

#include "frontend/gl/sky_shading.h"

#include "engine/mesh_renderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace frontend::gl {

namespace {

// Calls sky() and reads uViewport without declaring them, so it compiles only with SKY_FUNCTION in
// front. The clip position is divided by w and moved from -1..1 to 0..1 before it is scaled to
// pixels: a vertex in the middle of an 800 pixel wide screen gives 0 * 0.5 + 0.5 = 0.5, pixel 400.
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

// The light's share runs from 0.34 for a face looking straight down and away from the light to
// 0.34 + 0.16 + 0.62 = 1.12 for one looking up straight at it. uToCamera is one direction for the
// whole picture, not one per fragment, so the highlight depends on the normal alone. The normal is
// normalised here because neither the normal matrix nor interpolation keeps its length.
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

// One triangle larger than the screen, made from the vertex number alone. Numbers 0, 1 and 2 give
// corners (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3), and the screen's square
// lies inside with no seam across it.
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

// Written column after column, the order in which the shader puts mat4 together from its four vec4
// attributes; the translation ends up in elements 12 to 14.
void copyMatrix(const glm::mat4& matrix, float* out) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            out[column * 4 + row] = matrix[column][row];
        }
    }
}

// Turns a draw list item into the bytes the instance buffer takes. The normal matrix is the
// inverse transpose, which keeps normals at right angles to their faces under uneven scaling: a
// mesh stretched to 2 along x has the x of its normals multiplied by 0.5.
MeshInstance instanceOf(const MeshItem& item) {
    MeshInstance instance{};
    copyMatrix(item.model, instance.model);
    const glm::mat3 linear(item.model);
    const float determinant = glm::determinant(linear);
    // A mesh flattened to no thickness has determinant 0 and no inverse. The identity stands in,
    // so the division by the determinant never puts infinities into the instance data.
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

// Names the shapes whose back faces can be culled unseen. Any other name is drawn from both sides,
// so a new closed mesh left out here still looks right and only costs more shading, while an open
// one added here would lose its far side.
bool closedMesh(std::string_view mesh) {
    return mesh == engine::MESH_BEVEL_CUBE || mesh == engine::MESH_CUBE || mesh == engine::MESH_SPHERE ||
           mesh == engine::MESH_CYLINDER || mesh == engine::MESH_CONE;
}

// What the meshes are drawn with: the nearest surface kept, and one as near as what is there
// drawn over it.
void useDepthTest() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// What a transparent mesh is drawn with: blended over what is behind it, writing no depth.
void useTransparentBlending() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
}

}  // namespace

MeshPass::MeshPass(GlProfile profile, engine::Log& log)
    : log_(log),
      library_(log),
      meshProgram_(profile, "mesh", withSky(MESH_VERTEX), std::string(MESH_FRAGMENT)),
      shadows_(profile, log),
      skyProgram_(profile, "sky", std::string(SKY_VERTEX), withSky(SKY_FRAGMENT)),
      emptyVertexArray_(makeVertexArray()) {}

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
    useDepthTest();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The view mirrors z: a triangle turning its front to the camera winds the other way on screen.
    glFrontFace(viewTurn < 0.0f ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    if (useMeshProgram(view, look, viewport)) {
        drawOpaque(aboveGround_, list, stats);
    }
    shadows_.drawGround(view, look, viewport, stats);
    if (useMeshProgram(view, look, viewport)) {
        drawOpaque(belowGround_, list, stats);
        glDisable(GL_CULL_FACE);
        drawTransparent(list, stats);
    }
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// With the depth test off nothing is written to the depth buffer either, so the sky hides no mesh
// drawn after it.
void MeshPass::drawSky(const SceneLook& look, glm::vec2 viewport, DrawStats& stats) {
    const ShaderProgram* sky = skyProgram_.get(log_);
    if (sky == nullptr) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    sky->use();
    setSkyUniforms(*sky, look, viewport);
    // The shader reads no attributes, but a core profile context still wants a vertex array bound
    // for a draw.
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
    useDepthTest();
    glDisable(GL_CULL_FACE);
    if (step == SHADOW_FIELD || step == SHADOW) {
        shadows_.warmUp(step == SHADOW_FIELD ? ShadowField::Program::Field : ShadowField::Program::Ground, viewport,
                        stats);
    } else if (const ShaderProgram* program = meshProgram_.get(log_)) {
        if (step == TRANSPARENT_MESH) {
            useTransparentBlending();
        } else {
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        program->use();
        setUniform(program->uniform("uViewProjection"), glm::mat4(1.0f));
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
    shadows_.prepare(list, view, look, viewport, stats);
}

bool MeshPass::useMeshProgram(const BoardView& view, const SceneLook& look, glm::vec2 viewport) {
    const ShaderProgram* program = meshProgram_.get(log_);
    if (program == nullptr) {
        return false;
    }
    // Put in use before its uniforms are set, since they go to the current program.
    program->use();
    setSkyUniforms(*program, look, viewport);
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    setUniform(program->uniform("uToLight"), look.toLight);
    setUniform(program->uniform("uToCamera"), -view.forward);
    return true;
}

// Files each item under the pass that draws it, by its index in the list, so the draw functions
// must get the same list. Opaque batches also part by culling, because that state cannot change
// within one instanced draw.
void MeshPass::sortMeshes(const DrawList& list, const BoardView& view, const SceneLook& look, bool fromAbove) {
    // The keys name the meshes of this frame's renderers: none is kept to the next.
    aboveGround_.clear();
    belowGround_.clear();
    transparent_.clear();
    for (std::size_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        // Distance along the gaze, measured at the mesh's origin, so it orders whole meshes and
        // not their faces.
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
        // Errs towards the later pass: a unit cube resting on the ground has its centre at 0.5 and
        // a reach of 0.866, so it counts as below. Only the shading saved is lost by that.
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
        // Stable, so meshes at equal depth keep the list's order and do not swap between frames.
        // The order holds within a batch; the batches themselves follow the map's keys.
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
    useTransparentBlending();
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
    // Fetched before any binding, as the first use of a name builds the mesh.
    GpuMesh& gpu = library_.mesh(mesh);
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instances.get());
    // Replaces the whole buffer at each draw, so batches of the same mesh can follow one another
    // with different instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(instances.size());
}

}  // namespace frontend::gl

/*
 * Draws each particle effect with one instanced draw of a small square, whose place, size and fade
 * the vertex shader works out from the particle's number, the effect's age and its seed. No
 * particle is stored or moved on the processor, so an effect can be drawn at any moment of its
 * life from its list item alone. The light is added to the picture, which makes the order of
 * effects unimportant, while the depth test lets solid things drawn earlier hide them.
 */
#include "frontend/gl/particle_pass.h"

#include "engine/particle_effect.h"

#include <algorithm>
#include <array>
#include <string>

namespace frontend::gl {

namespace {

// A particle's random numbers depend only on its number, the salt and the seed, so it keeps its
// path from frame to frame; eight inputs are set apart per particle and the salts stay below that.
// A looping effect repeats each particle after the longer of duration and lifetime: with 10
// particles, duration 2 and lifetime 1, number 5 is born at 1.0 and again at 3.0. One not yet born
// or already dead has all its corners put on one point outside the clip volume, so it costs no
// pixels.
constexpr std::string_view PARTICLE_VERTEX = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uOrigin;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uElapsed;
uniform float uDuration;
uniform float uLifetime;
uniform float uSpeed;
uniform float uSize;
uniform float uCount;
uniform int uLoop;
uniform int uKind;
uniform uint uSeed;
out vec2 vCorner;
out float vFade;

uint hash(uint x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}
float random(uint salt) {
    return float(hash(uint(gl_InstanceID) * 8u + salt + uSeed) & 0xffffffu) / 16777215.0;
}
vec3 randomDirection(float upward) {
    float angle = 6.2831853 * random(1u);
    float y = mix(upward, 1.0, random(2u));
    float r = sqrt(max(0.0, 1.0 - y * y));
    return vec3(r * cos(angle), y, r * sin(angle));
}

void main() {
    float index = float(gl_InstanceID);
    // Bursts and rings leave all at once; sparkles and rising motes come out over the duration.
    bool together = uKind == 0 || uKind == 2;
    float born = together ? 0.0 : index / uCount * uDuration;
    float age = uElapsed - born;
    if (uLoop != 0 && age >= 0.0) {
        age = mod(age, max(uDuration, uLifetime));
    }
    float life = age / max(uLifetime, 0.001);
    vec3 offset;
    float size = uSize;
    if (uKind == 1) {
        vec3 start = randomDirection(-1.0) * 0.55 * pow(random(3u), 0.5);
        offset = start + vec3(0.0, 0.3 * uSpeed * age, 0.0);
        size *= sin(3.14159 * clamp(life, 0.0, 1.0)) * (0.65 + 0.35 * sin(age * 18.0 + random(4u) * 6.28));
    } else if (uKind == 2) {
        float angle = 6.2831853 * index / uCount + random(1u) * 0.3;
        offset = vec3(cos(angle), 0.04, sin(angle)) * (0.25 + uSpeed * age * 1.3);
        size *= 1.0 - 0.6 * life;
    } else if (uKind == 3) {
        float angle = 6.2831853 * random(1u);
        vec3 start = vec3(cos(angle), 0.0, sin(angle)) * 0.45 * sqrt(random(2u));
        offset = start + vec3(0.06 * sin(age * 4.0 + random(3u) * 6.28), uSpeed * age, 0.0);
        size *= 1.0 - life;
    } else {
        float speed = uSpeed * mix(0.8, 2.0, random(3u));
        offset = randomDirection(-0.2) * speed * age + vec3(0.0, -1.5 * age * age, 0.0);
        size *= 1.0 - life;
    }
    vCorner = aCorner;
    vFade = (1.0 - life) * smoothstep(0.0, 0.06, life);
    // The glow reaches past the particle's core.
    vec3 world = uOrigin + offset + (uRight * aCorner.x + uUp * aCorner.y) * size * 0.8;
    bool alive = age >= 0.0 && life < 1.0 && (uLoop != 0 || together || born < uDuration);
    gl_Position = alive ? uViewProjection * vec4(world, 1.0) : vec4(2.0, 2.0, 2.0, 1.0);
}
)";

// At the centre the colour is halfway to white and the light is held to 1, though core and glow
// add up to 1.45. From 0.55 outward only the glow is left, and at 1 it is gone, so the square's
// corners never show. The alpha is the weight with which the colour is added.
constexpr std::string_view PARTICLE_FRAGMENT = R"(
in vec2 vCorner;
in float vFade;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float core = 1.0 - smoothstep(0.0, 0.55, d);
    float glow = 1.0 - smoothstep(0.2, 1.0, d);
    float light = clamp(core + 0.45 * glow, 0.0, 1.0) * vFade * uColor.a;
    fragColor = vec4(mix(uColor.rgb, vec3(1.0), core * 0.5), light);
}
)";

// More than any effect needs; a mistaken count costs no more than this.
constexpr int MAX_PARTICLES = 4096;

}  // namespace

// The numbers are those the vertex shader compares uKind with, so both have to change together. A
// name not listed here gives 0, which the shader draws as a burst.
int particleKindNumber(std::string_view kind) {
    if (kind == engine::PARTICLES_SPARKLE) {
        return 1;
    }
    if (kind == engine::PARTICLES_RING) {
        return 2;
    }
    if (kind == engine::PARTICLES_RISE) {
        return 3;
    }
    return 0;
}

// Needs a current GL context. The corners are the only vertex data, in triangle strip order; what
// differs between particles comes from gl_InstanceID.
ParticlePass::ParticlePass(GlProfile profile, engine::Log& log)
    : log_(log),
      program_(profile, "particle", std::string(PARTICLE_VERTEX), std::string(PARTICLE_FRAGMENT)),
      vertexArray_(makeVertexArray()), corners_(makeBuffer()) {
    constexpr std::array<float, 8> corners = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticlePass::draw(const DrawList& list, const BoardView& view, DrawStats& stats) {
    // Without effects the program is not even asked for, so it is built only once there is
    // something to draw.
    const ShaderProgram* program = list.particles.empty() ? nullptr : program_.get(log_);
    if (program == nullptr) {
        return;
    }
    program->use();
    setUniform(program->uniform("uViewProjection"), view.viewProjection);
    // The camera's own right and up span each square, which keeps it facing the viewer from any
    // angle.
    setUniform(program->uniform("uRight"), view.right);
    setUniform(program->uniform("uUp"), view.up);
    // The locations are the same for all effects, so they are looked up once before the loop.
    const GLint origin = program->uniform("uOrigin");
    const GLint elapsed = program->uniform("uElapsed");
    const GLint duration = program->uniform("uDuration");
    const GLint lifetime = program->uniform("uLifetime");
    const GLint speed = program->uniform("uSpeed");
    const GLint size = program->uniform("uSize");
    const GLint count = program->uniform("uCount");
    const GLint loop = program->uniform("uLoop");
    const GLint kind = program->uniform("uKind");
    const GLint seed = program->uniform("uSeed");
    const GLint color = program->uniform("uColor");
    glEnable(GL_DEPTH_TEST);
    // Particles do not hide one another, as each one adds its light.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Light adds up: sparks glow against the night.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindVertexArray(vertexArray_.get());
    for (const ParticleItem& effect : list.particles) {
        setUniform(origin, effect.position);
        setUniform(elapsed, effect.elapsed);
        // The shader divides by the lifetime and takes a remainder by the longer of the two, so
        // neither may be zero.
        setUniform(duration, std::max(effect.duration, 0.001f));
        setUniform(lifetime, std::max(effect.lifetime, 0.001f));
        setUniform(speed, effect.speed);
        setUniform(size, effect.size);
        setUniform(count, static_cast<float>(effect.count));
        setUniform(loop, effect.loop ? 1 : 0);
        setUniform(kind, particleKindNumber(effect.kind));
        // The seed is an unsigned uniform, and GL accepts only the unsigned call for it.
        glUniform1ui(seed, effect.seed);
        setUniform(color, glm::vec4(effect.color.r, effect.color.g, effect.color.b, effect.color.a));
        // The limit applies to the instances drawn, and the same figure goes into the statistics.
        const int particles = std::min(effect.count, MAX_PARTICLES);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, particles);
        ++stats.drawCalls;
        stats.particles += particles;
    }
    glBindVertexArray(0);
    // Clearing the depth buffer obeys this mask too, so leaving it off would keep old depths into
    // the next frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace frontend::gl

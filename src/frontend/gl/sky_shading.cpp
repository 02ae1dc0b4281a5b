/*
 * Puts a GLSL sky(pixel) function, a bottom-to-top gradient with a faint glow, ahead of a shader
 * body and sets the three uniforms it reads.
 */
#include "frontend/gl/sky_shading.h"

namespace frontend::gl {

namespace {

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

}  // namespace

// GLSL wants a #version directive before other code, so the body must not bring one.
std::string withSky(std::string_view body) { return std::string(SKY_FUNCTION) + std::string(body); }

void setSkyUniforms(const ShaderProgram& program, const SceneLook& look, glm::vec2 viewport) {
    setUniform(program.uniform("uSkyTop"), look.skyTop);
    setUniform(program.uniform("uSkyBottom"), look.skyBottom);
    setUniform(program.uniform("uViewport"), viewport);
}

}  // namespace frontend::gl
